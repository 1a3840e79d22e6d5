#include "platform/gui/pictures/QtImages.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

using enum TPixelFormat;

namespace {

QImage::Format ImageFormatOf(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return QImage::Format_Mono;
    case pf15bit:
        return QImage::Format_RGB555;
    case pf24bit:
        return QImage::Format_BGR888;
    case pf32bit:
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_Indexed8;
    }
}

TPixelFormat PixelFormatOf(QImage::Format format) {
    switch (format) {
    case QImage::Format_Mono:
        return pf1bit;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        return pf8bit;
    default:
        return pf32bit;
    }
}

QRgb Opaque(TRGB color) {
    return qRgb(color.Red, color.Green, color.Blue);
}

// Qt's reader of one image, over bytes that it does not own.
class TImageReader : public QImageReader {
public:
    TImageReader(TBytes file, const char* format, int index) {
        Source.setData(QByteArray::fromRawData(TextOf(file).data(), std::ssize(file)));
        Source.open(QIODevice::ReadOnly);
        setDevice(&Source);
        setFormat(format);
        setAutoDetectImageFormat(false);
        setAllocationLimit(TBitmap::MaxPixelBytes >> 20);
        jumpToImage(index);
    }
    ~TImageReader() { setDevice(nullptr); }

private:
    QBuffer Source;
};

} // namespace

std::span<QRgb> PixelsOf(QImage& image) {
    return {reinterpret_cast<QRgb*>(image.bits()), image.sizeInBytes() / sizeof(QRgb)};
}

QImage ToQImage(const TBitmap& bitmap, const QRect& part) {
    const QImage rows(bitmap.ScanLine(part.top()).data(), bitmap.Width(), part.height(),
                      static_cast<qsizetype>(bitmap.Stride()), ImageFormatOf(bitmap.PixelFormat()));
    auto image = rows.copy(part.translated(0, -part.top()));
    QList<QRgb> colors;
    std::ranges::transform(bitmap.ColorTable(), std::back_inserter(colors), Opaque);
    image.setColorTable(colors);
    image.convertTo(QImage::Format_ARGB32);

    for (auto& pixel : PixelsOf(image)) {
        if (!bitmap.HasAlpha)
            pixel |= qRgb(0, 0, 0);
        if (bitmap.Transparent && pixel == Opaque(bitmap.TransparentColor))
            pixel = 0;
    }
    return image;
}

void AssignImage(TBitmap& bitmap, QImage image) {
    bitmap.Clear();
    bitmap.HasAlpha = image.hasAlphaChannel();
    const auto format = bitmap.HasAlpha ? pf32bit : PixelFormatOf(image.format());
    if (format == pf32bit)
        image.convertTo(bitmap.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (const QColor color : image.colorTable())
        bitmap.Palette.push_back({static_cast<std::uint8_t>(color.red()),
                                  static_cast<std::uint8_t>(color.green()),
                                  static_cast<std::uint8_t>(color.blue())});

    bitmap.SetSize(image.width(), image.height(), format);
    for (int row = 0; row < bitmap.Height(); ++row)
        std::copy_n(image.constScanLine(row), bitmap.ScanLine(row).size(), bitmap.ScanLine(row).begin());
}

QImage ReadImage(TBytes file, const char* format, int index) {
    TImageReader reader(file, format, index);
    const auto size = reader.size();
    if (size.isEmpty())
        return {};
    if (!CheckedProduct({sizeof(QRgb), std::uint64_t(size.width()), std::uint64_t(size.height())},
                        TBitmap::MaxPixelBytes))
        throw EPictureTooLarge();

    // Qt leaves the pixels that a file lacks as it finds them, so it gets a blank image to fill. It takes
    // one of its own when the header has announced the wrong format; then it has to read once more.
    const auto announced = reader.imageFormat();
    QImage image(size, announced);
    image.fill(0);
    if (!reader.read(&image))
        return {};
    if (image.format() != announced) {
        image.fill(0);
        if (!TImageReader(file, format, index).read(&image))
            return {};
    }
    return image;
}
