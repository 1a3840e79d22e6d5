#include "platform/gui/pictures/metafile/Drawing.h"

#include "platform/graphics/WindowsBitmap.h"
#include "platform/gui/pictures/QtImages.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr double LongestSide = 4096;
// Qt's rasteriser is quick and exact only for coordinates that fit 16 bits, pens included.
constexpr double FarthestPixel = 16384;
// Drawing is given up between two shapes when it has taken this long.
constexpr std::clock_t MostTime = 8 * CLOCKS_PER_SEC;
// A shape cannot be interrupted, and takes its time by the length of its outline in pixels. Smoothing it is
// a hundred times slower.
constexpr double LongestOutline = 2e7;
constexpr double LongestSmoothOutline = 1e5;

bool IsSane(double coordinate) {
    return std::abs(coordinate) < 1e12; // false for NaN too
}

bool IsSane(QPointF point) {
    return IsSane(point.x()) && IsSane(point.y());
}

bool IsSane(const TShape& shape) {
    for (int i = 0; i < shape.Path.elementCount(); ++i)
        if (!IsSane(shape.Path.elementAt(i)))
            return false;
    return !shape.Clip || (IsSane(shape.Clip->topLeft()) && IsSane(shape.Clip->bottomRight()));
}

bool IsFilled(const TShape& shape) {
    return shape.Brush != Qt::NoBrush || !shape.Bitmap.isNull();
}

TShape InPixels(TShape shape, const QTransform& toPixels, const QRectF& paper) {
    const auto near = [](double value) { return std::clamp(value, -FarthestPixel, FarthestPixel); };
    for (int i = 0; i < shape.Path.elementCount(); ++i) {
        const auto point = toPixels.map(QPointF(shape.Path.elementAt(i)));
        shape.Path.setElementPositionAt(i, near(point.x()), near(point.y()));
    }
    shape.Pen.setWidthF(std::clamp(shape.Pen.widthF() * toPixels.m11(), 1.0, LongestSide));
    shape.Clip = shape.Clip ? toPixels.mapRect(*shape.Clip) & paper : paper;
    shape.Placement *= toPixels;
    return shape;
}

// Roughly, with what the pen adds at each joint and each dash.
double OutlineLength(const TShape& shape) {
    const auto join = shape.Pen.style() == Qt::NoPen ? 0 : 4 * shape.Pen.widthF() + 16;
    double length = 0;
    for (int i = 1; i < shape.Path.elementCount(); ++i)
        length += (QPointF(shape.Path.elementAt(i)) - shape.Path.elementAt(i - 1)).manhattanLength() + join;
    return shape.Pen.style() > Qt::SolidLine ? 16 * length : length;
}

// One that is stretched far beyond the paper is left out.
void PaintBitmap(QPainter& painter, const TShape& shape) {
    const auto extent = shape.Placement.mapRect(QRectF(shape.Bitmap.rect()));
    if (!QRectF(-FarthestPixel, -FarthestPixel, 2 * FarthestPixel, 2 * FarthestPixel).contains(extent))
        return;
    painter.setTransform(shape.Placement);
    painter.drawImage(0, 0, shape.Bitmap);
    painter.resetTransform();
}

void Paint(QPainter& painter, const TShape& shape, bool smooth) {
    painter.setClipRect(shape.Clip.value_or(QRectF()).toAlignedRect());
    painter.setCompositionMode(shape.Mode);
    // Gradients come as bands of quadrilaterals, between which smooth edges would leave seams.
    painter.setRenderHint(QPainter::Antialiasing, smooth && shape.Path.elementCount() > 5);
    if (!shape.Bitmap.isNull())
        return PaintBitmap(painter, shape);
    painter.fillPath(shape.Path, shape.Brush);
    if (shape.Pen.style() == Qt::NoPen)
        return;
    // A hairline runs through the middle of its pixels.
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.strokePath(shape.Pen.widthF() > 1 ? shape.Path : shape.Path.translated(0.5, 0.5), shape.Pen);
}

} // namespace

void TDrawing::Add(TShape shape) {
    constexpr std::size_t overhead = 8;
    Charge(shape.Path.elementCount() + overhead);
    const bool visible = IsFilled(shape) || shape.Pen.style() != Qt::NoPen;
    if (visible && !shape.Path.isEmpty() && IsSane(shape))
        Shapes.push_back(std::move(shape));
}

void TDrawing::Charge(std::size_t points) {
    if (points > PointsLeft)
        throw EPictureTooLarge();
    PointsLeft -= points;
}

QImage TDrawing::DecodeBitmap(TBytes header, TBytes bits) {
    constexpr std::size_t setUp = 100;
    Charge(setUp);

    // Without bits of their own, they follow the palette. A damaged bitmap is left out of the drawing, but
    // one too large for what is left of the budget refuses the whole of it.
    TWindowsBitmap bitmap;
    try {
        ReadDIB(bitmap, header, bits.empty() ? std::nullopt : std::optional(bits), BitmapBytesLeft);
    } catch (const EPictureTooLarge&) {
        throw;
    } catch (const Exception&) {
        return {};
    }
    auto image =
        ToQImage(bitmap, QRect(0, 0, bitmap.Width(), bitmap.Height())).convertToFormat(QImage::Format_RGB32);
    BitmapBytesLeft -= image.sizeInBytes();
    return image;
}

QRectF TDrawing::Bounds() const {
    QRectF bounds;
    for (const auto& shape : Shapes) {
        const auto margin = shape.Pen.style() == Qt::NoPen ? 0 : std::max(shape.Pen.widthF(), 1.0) / 2;
        const auto ink = shape.Path.boundingRect().adjusted(-margin, -margin, margin, margin);
        bounds |= shape.Clip ? ink & *shape.Clip : ink;
    }
    return bounds;
}

QImage TDrawing::Render(double scale) const {
    // White paper would pass for the picture.
    if (Shapes.empty())
        throw EInvalidGraphic("Metafile holds nothing that can be shown");
    const auto longestSide = std::max(Frame.width(), Frame.height());
    if (Frame.isEmpty() || longestSide < 1 || !IsSane(Frame.topLeft()) || !IsSane(Frame.bottomRight()))
        throw EInvalidMetafile();

    scale = std::min(scale, LongestSide / longestSide);
    const auto toPixels = QTransform::fromScale(scale, scale).translate(-Frame.left(), -Frame.top());
    QImage image((Frame.size() * scale).toSize().expandedTo({1, 1}), QImage::Format_RGB32);
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto start = std::clock();
    for (const auto& each : Shapes) {
        const auto shape = InPixels(each, toPixels, image.rect());
        const auto length = OutlineLength(shape);
        if (length > LongestOutline || std::clock() - start > MostTime)
            throw EPictureTooLarge();
        Paint(painter, shape, length <= LongestSmoothOutline);
    }
    painter.end();
    return image;
}
