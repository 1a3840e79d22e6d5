// The image library as a program sees it: register the formats, then load pictures.
#pragma once

#include "viewer/pictavo/FileFormatList.h"

// The graphic classes that need Qt, which the library is without. The extensions of a class that is left
// null stay unknown.
struct TPlatformClasses {
    TGraphicClass Bitmap = nullptr;
    TGraphicClass Icon = nullptr;
    TGraphicClass Metafile = nullptr;
    TGraphicClass JPEGImage = nullptr;
};

// While it lives, the picture registry knows the library's forty extensions.
class TPictavo {
public:
    explicit TPictavo(const TPlatformClasses& platform = {});

    TFileFormatList FileFormatList;
};

// Loads a file through the picture registry. Some readers end with an empty bitmap and no complaint; here
// that is a failure like any other, so the result always has a graphic with pixels.
TPicture LoadPicture(const std::string& fileName);
