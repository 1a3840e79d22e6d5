// Seven dialects of one idea: a header, then a value to repeat or values to copy.
#pragma once

#include "viewer/pictavo/decoders/Decoder.h"

class TTargaRLEDecoder : public TDecoder {
public:
    explicit TTargaRLEDecoder(unsigned colorDepth) : ColorDepth(colorDepth) {}
    TDecoded Decode(TBytes source, TWritableBytes dest) override;

private:
    unsigned ColorDepth; // bits of a pixel
};

class TPackbitsRLEDecoder : public TDecoder {
public:
    TDecoded Decode(TBytes source, TWritableBytes dest) override;
};

class TPCXRLEDecoder : public TDecoder {
public:
    TDecoded Decode(TBytes source, TWritableBytes dest) override;
};

class TSGIRLEDecoder : public TDecoder {
public:
    explicit TSGIRLEDecoder(unsigned sampleSize) : SampleSize(sampleSize) {}
    TDecoded Decode(TBytes source, TWritableBytes dest) override;

private:
    unsigned SampleSize; // 8 or 16 bits
};

// Uses up one whole line of the source, also when that is longer than the destination.
class TCUTRLEDecoder : public TDecoder {
public:
    TDecoded Decode(TBytes source, TWritableBytes dest) override;
};

class TPSPRLEDecoder : public TDecoder {
public:
    TDecoded Decode(TBytes source, TWritableBytes dest) override;
};

class TRLADecoder : public TDecoder {
public:
    TDecoded Decode(TBytes source, TWritableBytes dest) override;
};
