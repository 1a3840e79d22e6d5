// ZSoft Paintbrush: one plane of 1, 2, 4 or 8 bits, four planes of 1 bit, or three planes of 8 bits.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TPCXGraphic : public TPictavoGraphic {
public:
    TPCXGraphic() : TPictavoGraphic("PCX") {}

private:
    struct THeader {
        unsigned Version;
        TBytes ColorMap;
        std::size_t BytesPerLine; // of one plane's row
        unsigned PaletteInfo;
    };

    bool ReadHeader() override;
    void RefuseHeader() const override {}
    void ReadImage() override;

    void SetUpPCXBitmap();
    TPalette ChoosePalette(TBytes paletteBlock) const;
    void TransferPixels(TBytes rows);

    THeader Header{};
};
