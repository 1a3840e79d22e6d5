#include "platform/gui/pictures/QtGraphics.h"

#include "platform/gui/pictures/QtImages.h"

namespace {

QImage Valid(QImage image, const std::string& kind) {
    if (image.isNull())
        throw EInvalidGraphic(kind + " image is not valid");
    return image;
}

int BestIconIndex(TBytes file) {
    TByteReader directory(file);
    directory.Skip(4); // reserved, type
    const int count = directory.U16();
    int best = 0;
    std::pair bestQuality{0, 0};
    for (int index = 0; index < count; ++index) {
        const auto side = [&directory] {
            const int pixels = directory.U8();
            return pixels == 0 ? 256 : pixels;
        };
        const int area = side() * side();
        directory.Skip(4); // colours, reserved, planes
        const std::pair quality{area, int{directory.U16()}};
        directory.Skip(8); // length, offset
        if (quality > bestQuality) {
            best = index;
            bestQuality = quality;
        }
    }
    return best;
}

} // namespace

void TIcon::LoadFromStream(TBytes stream) {
    const bool plausible = TextOf(stream).starts_with(std::string_view("\0\0", 2));
    AssignImage(*this, Valid(plausible ? ReadImage(stream, "ico", BestIconIndex(stream)) : QImage(), "Icon"));
}

void TJPEGImage::LoadFromStream(TBytes stream) {
    AssignImage(*this, Valid(ReadImage(stream, "jpeg"), "JPEG"));
}
