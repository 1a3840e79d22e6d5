#include "viewer/pictavo/Pictavo.h"

#include "viewer/pictavo/GraphicStrings.h"
#include "viewer/pictavo/PictavoGraphic.h"
#include "viewer/pictavo/readers/Autodesk.h"
#include "viewer/pictavo/readers/CUT.h"
#include "viewer/pictavo/readers/EPS.h"
#include "viewer/pictavo/readers/GIF.h"
#include "viewer/pictavo/readers/PCD.h"
#include "viewer/pictavo/readers/PCX.h"
#include "viewer/pictavo/readers/PNG.h"
#include "viewer/pictavo/readers/PPM.h"
#include "viewer/pictavo/readers/PSD.h"
#include "viewer/pictavo/readers/PSP.h"
#include "viewer/pictavo/readers/RLA.h"
#include "viewer/pictavo/readers/SGI.h"
#include "viewer/pictavo/readers/TIFF.h"
#include "viewer/pictavo/readers/Targa.h"

#include <algorithm>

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
        {"win", ClassOf<TTargaGraphic>, "Truevision images", ""},
        {"vst", ClassOf<TTargaGraphic>, "", ""},
        {"vda", ClassOf<TTargaGraphic>, "", ""},
        {"tga", ClassOf<TTargaGraphic>, "", ""},
        {"icb", ClassOf<TTargaGraphic>, "", ""},
        {"tiff", ClassOf<TTIFFGraphic>, "Tagged image file format images", "Macintosh TIFF images"},
        {"tif", ClassOf<TTIFFGraphic>, "", "PC TIF images"},
        {"fax", ClassOf<TTIFFGraphic>, "", "GFI fax images"},
        {"eps", ClassOf<TEPSGraphic>, "Encapsulated Postscript images", ""},
        {"pcx", ClassOf<TPCXGraphic>, "ZSoft Paintbrush images", ""},
        {"pcc", ClassOf<TPCXGraphic>, "", ""},
        {"scr", ClassOf<TPCXGraphic>, "", "Word 5.x screen capture images"},
        {"rpf", ClassOf<TRLAGraphic>, "Alias/Wavefront images", ""},
        {"rla", ClassOf<TRLAGraphic>, "", ""},
        {"sgi", ClassOf<TSGIGraphic>, "SGI images", "SGI true color images"},
        {"rgba", ClassOf<TSGIGraphic>, "", "SGI true color images with alpha"},
        {"rgb", ClassOf<TSGIGraphic>, "", "SGI true color images"},
        {"bw", ClassOf<TSGIGraphic>, "", "SGI black/white images"},
        {"psd", ClassOf<TPSDGraphic>, "Photoshop images", ""},
        {"pdd", ClassOf<TPSDGraphic>, "", ""},
        {"ppm", ClassOf<TPPMGraphic>, "Portable map images", "Portable pixel map images"},
        {"pgm", ClassOf<TPPMGraphic>, "", "Portable gray map images"},
        {"pbm", ClassOf<TPPMGraphic>, "", "Portable bitmap images"},
        {"cel", ClassOf<TAutodeskGraphic>, "Autodesk images", ""},
        {"pic", ClassOf<TAutodeskGraphic>, "Autodesk images", ""},
        {"pcd", ClassOf<TPCDGraphic>, "Kodak Photo-CD images", ""},
        {"gif", ClassOf<TGIFGraphic>, "CompuServe images", ""},
        {"cut", ClassOf<TCUTGraphic>, "Dr. Halo images", ""},
        {"psp", ClassOf<TPSPGraphic>, "Paintshop Pro images", ""},
        {"png", ClassOf<TPNGGraphic>, "Portable network graphic images", ""},
    };
}

// As the reader's messages name the format, or else as its extension in capitals.
std::string FormatNameOf(const TGraphic& graphic, const std::string& fileName) {
    if (const auto* reader = dynamic_cast<const TPictavoGraphic*>(&graphic))
        return reader->GetFormatName();
    auto name = PictureExtension(fileName);
    std::ranges::transform(name, name.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return name;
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
        RaiseGraphicErrorFmt(SInvalidImage, FormatNameOf(*picture.Graphic, fileName).c_str());
    return picture;
}
