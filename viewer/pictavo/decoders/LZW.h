// LZW as TIFF and GIF write it. They differ in the order of the bits and in when the codes grow.
#pragma once

#include "viewer/pictavo/decoders/Decoder.h"

class TTIFFLZWDecoder : public TDecoder {
public:
    TDecoded Decode(TBytes source, TWritableBytes dest) override;

    // Early writers packed the codes the other way round, which shows in the clear code that they begin with.
    static bool IsOldStyle(TBytes source) { return source.size() >= 2 && source[0] == 0 && source[1] & 1; }
};

class TGIFLZWDecoder : public TDecoder {
public:
    // From 1 to 11.
    explicit TGIFLZWDecoder(unsigned initialCodeSize) : InitialCodeSize(initialCodeSize) {}
    TDecoded Decode(TBytes source, TWritableBytes dest) override;

private:
    unsigned InitialCodeSize;
};
