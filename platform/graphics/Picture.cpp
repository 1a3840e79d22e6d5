#include "platform/graphics/Picture.h"

#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TPictureFormat> Formats;

} // namespace

void TPicture::RegisterFileFormat(TPictureFormat format) {
    Formats.push_back(std::move(format));
}

void TPicture::UnregisterGraphicClass(TGraphicClass graphicClass) {
    std::erase_if(Formats, [=](const auto& format) { return format.GraphicClass == graphicClass; });
}

TPictureFormat TPicture::FindFileFormat(std::string_view extension) {
    const auto found = std::find_if(Formats.rbegin(), Formats.rend(), [=](const auto& format) {
        return SameText(format.Extension, extension);
    });
    if (found == Formats.rend())
        throw EInvalidGraphic("Unknown picture file extension (." + std::string(extension) + ")");
    return *found;
}

void TPicture::LoadFromFile(const std::string& fileName) {
    auto graphic = FindFileFormat(PictureExtension(fileName)).GraphicClass();
    graphic->LoadFromFile(fileName);
    Graphic = std::move(graphic);
}

std::string PictureExtension(std::string_view fileName) {
    return ExtractFileExt(fileName).erase(0, 1);
}
