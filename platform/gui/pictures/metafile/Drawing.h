// What a metafile draws, as a list of shapes in device coordinates. A few bytes of a metafile can ask for any
// amount of work; here is where that is bounded, so the players need not care.
#pragma once

#include "platform/ByteReader.h"

#include <QPainter>
#include <QPainterPath>

#include <vector>

class EInvalidMetafile : public EInvalidGraphic {
public:
    EInvalidMetafile() : EInvalidGraphic("Metafile is not valid") {}
};

struct TShape {
    QPainterPath Path;
    QBrush Brush;
    QPen Pen{Qt::NoPen};
    QImage Bitmap;        // when not null, the path is its outline
    QTransform Placement; // of the bitmap
    std::optional<QRectF> Clip;
    QPainter::CompositionMode Mode = QPainter::CompositionMode_SourceOver;
};

// Whatever is too much for memory or patience raises EPictureTooLarge.
class TDrawing {
public:
    // A shape with a coordinate that is no number is left out.
    void Add(TShape shape);
    // Counts something that costs about as much as so many points of a path.
    void Charge(std::size_t points);
    // Decodes a device-independent bitmap. The bits may follow in the header's bytes.
    // Null when it is damaged.
    QImage DecodeBitmap(TBytes header, TBytes bits = {});

    // Of all the ink.
    QRectF Bounds() const;
    // The frame, at so many pixels to the device unit, or fewer if the image would be huge.
    QImage Render(double scale) const;

    QRectF Frame;

private:
    std::vector<TShape> Shapes;
    std::size_t PointsLeft = 4'000'000;
    std::uint64_t BitmapBytesLeft = 256 << 20;
};
