// The portable bitmap, graymap and pixmap formats, as text (P1 to P3) and as bytes (P4 to P6).
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TPPMGraphic : public TPictavoGraphic {
public:
    TPPMGraphic() : TPictavoGraphic("PBM, PGM or PPM") {}

private:
    bool ReadHeader() override;
    void ReadImage() override;

    void ReadBitsAsText();
    void ReadScaledSamples();

    // Reading past the end raises an error of this format's own.
    void Require(std::uint64_t bytes) const;
    char ReadChar();
    void SkipComment();
    unsigned ReadDigit();
    std::uint32_t ReadNumber();

    bool IsText = false;
    std::uint32_t MaxValue = 0;
};
