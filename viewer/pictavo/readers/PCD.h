// Kodak Photo-CD: the Base image of an image pack, 768 by 512, or the first thumbnail of an overview file.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TPCDGraphic : public TPictavoGraphic {
public:
    TPCDGraphic() : TPictavoGraphic("PCD") {}

private:
    struct TYCCImage;

    bool ReadHeader() override;
    void RefuseHeader() const override {}
    void ReadImage() override;

    void ReadPlanes(TYCCImage& image);
    void TransferTurned(const TYCCImage& image);
};

// Doubles the width and height of a plane, putting averages between its samples.
TByteArray UpsampleChroma(TBytes plane, std::size_t width);
