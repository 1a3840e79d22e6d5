// Autodesk Animator cels and pictures: a palette, then a byte for each pixel.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TAutodeskGraphic : public TPictavoGraphic {
public:
    TAutodeskGraphic() : TPictavoGraphic("Autodesk") {}

private:
    bool ReadHeader() override;
    void ReadImage() override;
};
