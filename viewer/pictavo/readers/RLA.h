// Wavefront RLA: RGB of 8 bits, with or without a matte, every row of every channel run-length encoded.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TRLAGraphic : public TPictavoGraphic {
public:
    TRLAGraphic() : TPictavoGraphic("RLA") {}

private:
    bool ReadHeader() override;
    void RefuseHeader() const override {}
    void ReadImage() override;
};
