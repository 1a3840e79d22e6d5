// Truevision Targa: colour-mapped, true-colour and gray, plain or run-length encoded.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TTargaGraphic : public TPictavoGraphic {
public:
    TTargaGraphic() : TPictavoGraphic("TGA") {}

private:
    struct THeader {
        unsigned IDLength;
        unsigned ColorMapType;
        unsigned ImageType;
        unsigned ColorMapOrigin;
        unsigned ColorMapLength;
        unsigned ColorMapEntrySize;
        unsigned PixelDepth;
        unsigned ImageDescriptor;
    };

    bool ReadHeader() override;
    void ReadImage() override;

    void RefuseOtherKinds() const;
    void SetUpTargaBitmap();
    TPalette PaletteOf(TBytes colorMap) const;
    void TransferPixels(TBytes pixels, std::size_t rowSize);

    THeader Header{};
};
