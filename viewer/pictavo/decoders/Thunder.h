// ThunderScan: 4-bit gray as runs and small steps from the pixel before. Writes two pixels to a byte.
#pragma once

#include "viewer/pictavo/decoders/Decoder.h"

class TThunderDecoder : public TDecoder {
public:
    explicit TThunderDecoder(std::size_t imageWidth) : ImageWidth(imageWidth) {}
    TDecoded Decode(TBytes source, TWritableBytes dest) override;

private:
    std::size_t ImageWidth;
};
