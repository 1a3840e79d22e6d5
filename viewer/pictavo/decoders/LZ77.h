// Deflate, through zlib. Decode raises nothing: its caller judges by ZLibResult and by the counts.
#pragma once

#include "viewer/pictavo/decoders/Decoder.h"

#include <zlib.h>

class TLZ77Decoder : public TDecoder {
public:
    // With autoReset every Decode begins a new stream; without, it goes on with the one before, and does
    // nothing more once that has ended or failed.
    TLZ77Decoder(int flushMode, bool autoReset);
    ~TLZ77Decoder() override { inflateEnd(&ZStream); }

    TDecoded Decode(TBytes source, TWritableBytes dest) override;

    // For a caller that does not look at ZLibResult, to whom the stream's checksum says nothing.
    void SkipChecksum() { inflateValidate(&ZStream, 0); }

    int ZLibResult = Z_OK;

private:
    z_stream ZStream{};
    int FlushMode;
    bool AutoReset;
};
