// SGI images: one to four channels of 8 or 16 bits, plain or run-length encoded.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TSGIGraphic : public TPictavoGraphic {
public:
    TSGIGraphic() : TPictavoGraphic("sgi, bw or rgb(a)") { RedrawAfterStage = true; }

private:
    bool ReadHeader() override;
    void ReadImage() override;

    TCardinalArray ReadRowTable();
    void RefuseRowsOutsideTheFile(const TCardinalArray& rowStarts, const TCardinalArray& rowLengths) const;

    std::uint32_t ColorMapMode = 0;
};
