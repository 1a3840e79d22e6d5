// Dr. Halo CUT: run-length encoded indexes, whose palette is a file of its own.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TCUTGraphic : public TPictavoGraphic {
public:
    TCUTGraphic() : TPictavoGraphic("CUT") {}

    // Takes the palette from the ".pal" file of the same name. Without one, the image is gray.
    void LoadFromFile(const std::string& fileName) override;

private:
    bool ReadHeader() override;
    void ReadImage() override;

    void LoadCUTPalette();

    std::string PaletteFileName;
};
