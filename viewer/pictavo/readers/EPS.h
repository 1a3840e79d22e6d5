// The TIFF preview of an Encapsulated PostScript file.
#pragma once

#include "viewer/pictavo/readers/TIFF.h"

class TEPSGraphic : public TTIFFGraphic {
    bool ReadHeader() override;
};
