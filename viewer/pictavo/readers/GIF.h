// The first image of a GIF file, without animation, transparency or its place on the logical screen.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TGIFGraphic : public TPictavoGraphic {
public:
    TGIFGraphic() : TPictavoGraphic("GIF") {}

private:
    bool ReadHeader() override;
    void ReadImage() override;

    void ReadColorTable(unsigned flags);
    char SkipGIFExtensions();
    TByteArray ReadSubBlocks();
    void TransferInterlaced(TBytes pixels);

    TBytes ColorMap; // the image's own, else the global one
};
