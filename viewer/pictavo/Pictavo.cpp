#include "viewer/pictavo/Pictavo.h"

#include "viewer/pictavo/GraphicStrings.h"

namespace {

struct TRegistration {
    const char* Extension;
    TGraphicClass GraphicClass;
    const char* CommonDescription;
    const char* OwnDescription;
};

std::vector<TRegistration> Registrations(const TPlatformClasses& platform) {
    return {
        {"bmp", platform.Bitmap, "Windows bitmaps", ""},
        {"ico", platform.Icon, "Windows icons", ""},
        {"wmf", platform.Metafile, "Windows metafiles", ""},
        {"emf", platform.Metafile, "Windows metafiles", "Windows enhanced meta files"},
        {"jfif", platform.JPEGImage, "JPG images", "JFIF images"},
        {"jpg", platform.JPEGImage, "", "JPG images"},
        {"jpe", platform.JPEGImage, "", "JPE images"},
        {"jpeg", platform.JPEGImage, "", "JPEG images"},
        {"rle", platform.Bitmap, "Windows bitmaps", "Run length encoded Windows bitmaps"},
        {"dib", platform.Bitmap, "", "Device independant Windows bitmaps"},
    };
}

} // namespace

TPictavo::TPictavo(const TPlatformClasses& platform) {
    for (const auto& [extension, graphicClass, common, own] : Registrations(platform))
        if (graphicClass)
            FileFormatList.RegisterFormat(extension, common, own, graphicClass);
}

TPicture LoadPicture(const std::string& fileName) {
    TPicture picture;
    picture.LoadFromFile(fileName);
    if (picture.Graphic->Empty())
        RaiseGraphicErrorFmt(SInvalidImage, PictureExtension(fileName).c_str());
    return picture;
}
