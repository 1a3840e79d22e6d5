#include "platform/gui/pictures/QtGraphics.h"

#include "platform/gui/pictures/QtImages.h"

#include <array>

namespace {

QImage Valid(QImage image, const std::string& kind) {
    if (image.isNull())
        throw EInvalidGraphic(kind + " image is not valid");
    return image;
}

struct TBitmapHeader {
    std::uint64_t Width = 0;
    std::uint64_t Height = 0;
    std::uint16_t Depth = 0;
    bool RunLengths = false;
    std::array<int, 3> ChannelBits{5, 5, 5}; // of red, green and blue at a depth of 16
};

TBitmapHeader ReadBitmapHeader(TBytes file) {
    constexpr std::uint32_t oldHeaderSize = 12;
    constexpr std::uint32_t bitFields = 3;
    TByteReader reader(file);
    reader.Skip(14); // the file's header
    const bool old = reader.U32() == oldHeaderSize;

    TBitmapHeader header;
    header.Width = old ? reader.U16() : reader.U32();
    header.Height = old ? reader.U16() : std::abs(std::int64_t{reader.I32()});
    reader.Skip(2); // planes
    header.Depth = reader.U16();
    const auto compression = old ? 0 : reader.U32();
    header.RunLengths = compression == 1 || compression == 2;
    if (compression == bitFields) {
        reader.Skip(20); // to the masks
        for (auto& bits : header.ChannelBits)
            bits = std::popcount(reader.U32());
    }
    return header;
}

// Qt only shifts narrow samples up, which leaves white a little gray.
void WidenSamples(QImage& image, std::array<int, 3> bits) {
    const auto widen = [&](int channel, int sample) { return sample | sample >> std::min(bits[channel], 8); };
    for (auto& pixel : PixelsOf(image))
        pixel = qRgba(widen(0, qRed(pixel)), widen(1, qGreen(pixel)), widen(2, qBlue(pixel)), qAlpha(pixel));
}

QImage ReadBitmap(TBytes file) {
    if (!TextOf(file).starts_with("BM"))
        return {};
    // Qt would take the memory for whatever size an uncompressed bitmap claims, however short the file.
    const auto header = ReadBitmapHeader(file);
    if (!header.RunLengths && !CheckedProduct({header.Width, header.Height, header.Depth}, 8 * file.size()))
        return {};
    auto image = ReadImage(file, "bmp");
    if (header.Depth == 16)
        WidenSamples(image, header.ChannelBits);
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

void TWindowsBitmap::LoadFromStream(TBytes stream) {
    AssignImage(*this, Valid(ReadBitmap(stream), "Bitmap"));
}

void TIcon::LoadFromStream(TBytes stream) {
    const bool plausible = TextOf(stream).starts_with(std::string_view("\0\0", 2));
    AssignImage(*this, Valid(plausible ? ReadImage(stream, "ico", BestIconIndex(stream)) : QImage(), "Icon"));
}

void TJPEGImage::LoadFromStream(TBytes stream) {
    AssignImage(*this, Valid(ReadImage(stream, "jpeg"), "JPEG"));
}
