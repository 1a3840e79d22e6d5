#include "platform/gui/pictures/QtGraphics.h"

#include "platform/gui/pictures/QtImages.h"

namespace {

QImage Valid(QImage image, const std::string& kind) {
    if (image.isNull())
        throw EInvalidGraphic(kind + " image is not valid");
    return image;
}

// Qt would take the memory for whatever size an uncompressed bitmap claims, however short the file.
bool HoldsItsPixels(TBytes file) {
    constexpr std::size_t fileHeaderSize = 14;
    constexpr std::uint32_t oldHeaderSize = 12;
    TByteReader header(file);
    header.Seek(fileHeaderSize);
    const bool old = header.U32() == oldHeaderSize;
    const std::uint64_t width = old ? header.U16() : header.U32();
    const std::uint64_t height = old ? header.U16() : std::abs(std::int64_t{header.I32()});
    header.Skip(2); // planes
    const auto depth = header.U16();
    const auto compression = old ? 0 : header.U32();
    const bool runLengths = compression == 1 || compression == 2;
    return runLengths || CheckedProduct({width, height, depth}, 8 * file.size());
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

void TWindowsBitmap::LoadFromStream(TBytes stream) {
    const bool plausible = TextOf(stream).starts_with("BM") && HoldsItsPixels(stream);
    AssignImage(*this, Valid(plausible ? ReadImage(stream, "bmp") : QImage(), "Bitmap"));
}

void TIcon::LoadFromStream(TBytes stream) {
    const bool plausible = TextOf(stream).starts_with(std::string_view("\0\0", 2));
    AssignImage(*this, Valid(plausible ? ReadImage(stream, "ico", BestIconIndex(stream)) : QImage(), "Icon"));
}

void TJPEGImage::LoadFromStream(TBytes stream) {
    AssignImage(*this, Valid(ReadImage(stream, "jpeg"), "JPEG"));
}
