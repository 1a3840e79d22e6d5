#include "platform/gui/pictures/metafile/DeviceContext.h"

#include <QtMath>

#include <array>

namespace {

// What these take in memory, against the points of a path.
constexpr std::size_t PointsPerObject = 4;
constexpr std::size_t PointsPerState = 16;

enum : std::uint32_t {
    SourceAnd = 0x008800C6,
    SourceInvert = 0x00660046,
    SourcePaint = 0x00EE0086,
    PatternCopy = 0x00F00021,
    Blackness = 0x00000042,
    Whiteness = 0x00FF0062,
};

// Masks are black and white, and for those these modes do what the bit operations do.
QPainter::CompositionMode ModeOf(std::uint32_t operation) {
    switch (operation) {
    case SourceAnd:
        return QPainter::CompositionMode_Multiply;
    case SourcePaint:
        return QPainter::CompositionMode_Lighten;
    case SourceInvert:
        return QPainter::CompositionMode_Difference;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

QPainterPath PathOf(const QRectF& box) {
    QPainterPath path;
    path.addRect(box);
    return path;
}

QPainterPath CurvesThrough(QPointF start, std::span<const QPointF> points) {
    QPainterPath path(start);
    for (; points.size() >= 3; points = points.subspan(3))
        path.cubicTo(points[0], points[1], points[2]);
    return path;
}

} // namespace

QColor ReadColor(TByteReader& record) {
    const auto bytes = record.Bytes(4);
    return {bytes[0], bytes[1], bytes[2]};
}

QPen MakePen(std::uint32_t style, double width, const QColor& color) {
    constexpr std::array dashes{Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    constexpr std::array caps{Qt::RoundCap, Qt::SquareCap, Qt::FlatCap, Qt::FlatCap};
    constexpr std::array joins{Qt::RoundJoin, Qt::BevelJoin, Qt::SvgMiterJoin, Qt::SvgMiterJoin};
    const auto dash = style & 15;
    return {color, std::abs(width), dash < dashes.size() ? dashes[dash] : Qt::SolidLine, caps[style >> 8 & 3],
            joins[style >> 12 & 3]};
}

QBrush MakeBrush(std::uint32_t style, const QColor& color, std::uint32_t hatch) {
    enum : std::uint32_t { Hollow = 1, Hatched };
    constexpr std::array hatches{Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    if (style == Hollow)
        return Qt::NoBrush;
    return {color, style == Hatched && hatch < hatches.size() ? hatches[hatch] : Qt::SolidPattern};
}

void TDeviceContext::CreateObject(std::uint32_t handle, const TDrawingObject& object) {
    Drawing.Charge(PointsPerObject);
    Objects[handle] = object;
}

void TDeviceContext::Select(const TDrawingObject& object) {
    if (const auto* pen = std::get_if<QPen>(&object))
        Pen = *pen;
    else if (const auto* brush = std::get_if<QBrush>(&object))
        Brush = *brush;
    else if (const auto* font = std::get_if<TLogicalFont>(&object))
        Font = *font;
}

void TDeviceContext::SelectObject(std::uint32_t handle) {
    if (const auto found = Objects.find(handle); found != Objects.end())
        Select(found->second);
}

void TDeviceContext::Save() {
    Drawing.Charge(PointsPerState);
    Saved.push_back(*this);
}

void TDeviceContext::Restore(int level) {
    const auto index = level < 0 ? std::ssize(Saved) + level : level - 1;
    if (index < 0 || index >= std::ssize(Saved))
        return;
    TDeviceState::operator=(Saved[index]);
    Saved.resize(index);
}

void TDeviceContext::IntersectClip(const QRectF& rectangle) {
    const auto box = ToDevice().mapRect(rectangle.normalized());
    Clip = Clip ? *Clip & box : box;
}

QTransform TDeviceContext::PageToDevice() const {
    // The modes with a unit of length count upwards.
    const auto millimetres = [this](double unit) { return QPointF(unit, -unit) * PixelsPerMillimetre; };
    const auto ratio = [](double viewport, double window) { return window == 0 ? 1 : viewport / window; };
    QPointF scale(ratio(ViewportExtent.x(), WindowExtent.x()), ratio(ViewportExtent.y(), WindowExtent.y()));
    switch (MapMode) {
    case TMapMode::LoMetric:
        scale = millimetres(0.1);
        break;
    case TMapMode::HiMetric:
        scale = millimetres(0.01);
        break;
    case TMapMode::LoEnglish:
        scale = millimetres(25.4 / 100);
        break;
    case TMapMode::HiEnglish:
        scale = millimetres(25.4 / 1000);
        break;
    case TMapMode::Twips:
        scale = millimetres(25.4 / 1440);
        break;
    case TMapMode::Isotropic: {
        const auto smaller = std::min(std::abs(scale.x()), std::abs(scale.y()));
        scale = {std::copysign(smaller, scale.x()), std::copysign(smaller, scale.y())};
        break;
    }
    case TMapMode::Anisotropic:
        break;
    default:
        scale = {1, 1};
    }
    return QTransform::fromTranslate(ViewportOrigin.x(), ViewportOrigin.y())
        .scale(scale.x(), scale.y())
        .translate(-WindowOrigin.x(), -WindowOrigin.y());
}

void TDeviceContext::LinesTo(const QPolygonF& points) {
    QPainterPath piece(Position);
    for (const auto point : points)
        piece.lineTo(point);
    ContinueFigure(piece);
}

void TDeviceContext::CurvesTo(const QPolygonF& points) {
    ContinueFigure(CurvesThrough(Position, points));
}

std::size_t CoordinateCount(TFigure figure) {
    switch (figure) {
    case TFigure::MoveTo:
    case TFigure::LineTo:
        return 2;
    case TFigure::Rectangle:
    case TFigure::Ellipse:
        return 4;
    case TFigure::RoundRect:
        return 6;
    case TFigure::Arc:
    case TFigure::Chord:
    case TFigure::Pie:
        break;
    }
    return 8;
}

void TDeviceContext::DrawFigure(TFigure figure, std::span<const double> coordinates) {
    const auto point = [coordinates](std::size_t first) {
        return QPointF(coordinates[first], coordinates[first + 1]);
    };
    const auto box = [&point] { return QRectF(point(0), point(2)); };
    switch (figure) {
    case TFigure::MoveTo:
        Position = point(0);
        break;
    case TFigure::LineTo:
        LinesTo({point(0)});
        break;
    case TFigure::Rectangle:
        Rectangle(box());
        break;
    case TFigure::RoundRect:
        Rectangle(box(), point(4));
        break;
    case TFigure::Ellipse:
        Ellipse(box());
        break;
    case TFigure::Arc:
        Arc(TArcKind::Open, box(), point(4), point(6));
        break;
    case TFigure::Chord:
        Arc(TArcKind::Chord, box(), point(4), point(6));
        break;
    case TFigure::Pie:
        Arc(TArcKind::Pie, box(), point(4), point(6));
        break;
    }
}

void TDeviceContext::Polylines(const std::vector<QPolygonF>& lines) {
    QPainterPath figure;
    for (const auto& line : lines)
        figure.addPolygon(line);
    Figure(figure, false);
}

void TDeviceContext::Curves(const QPolygonF& points) {
    if (!points.empty())
        Figure(CurvesThrough(points.front(), std::span(points).subspan(1)), false);
}

void TDeviceContext::Polygons(const std::vector<QPolygonF>& polygons) {
    QPainterPath figure;
    for (const auto& polygon : polygons) {
        figure.addPolygon(polygon);
        figure.closeSubpath();
    }
    Figure(figure, true);
}

void TDeviceContext::Rectangle(const QRectF& box, QPointF cornerEllipse) {
    QPainterPath figure;
    figure.addRoundedRect(box, std::abs(cornerEllipse.x()) / 2, std::abs(cornerEllipse.y()) / 2);
    Figure(figure, true);
}

void TDeviceContext::Ellipse(const QRectF& box) {
    QPainterPath figure;
    figure.addEllipse(box);
    Figure(figure, true);
}

void TDeviceContext::Arc(TArcKind kind, const QRectF& box, QPointF start, QPointF end) {
    const auto ellipse = box.normalized();
    const auto angleOf = [&ellipse](QPointF point) {
        point -= ellipse.center();
        return qRadiansToDegrees(std::atan2(-point.y() * ellipse.width(), point.x() * ellipse.height()));
    };
    // The direction is the one seen on the paper. Equal ends make a full turn.
    const bool clockwise = ClockwiseArcs != (PageToDevice().determinant() < 0);
    auto sweep = angleOf(end) - angleOf(start);
    if (clockwise ? sweep >= 0 : sweep <= 0)
        sweep += clockwise ? -360 : 360;

    QPainterPath figure;
    figure.arcMoveTo(ellipse, angleOf(start));
    figure.arcTo(ellipse, angleOf(start), sweep);
    if (kind == TArcKind::Pie)
        figure.lineTo(ellipse.center());
    if (kind != TArcKind::Open)
        figure.closeSubpath();
    Figure(figure, kind != TArcKind::Open);
}

void TDeviceContext::Fill(const QRectF& box, const QBrush& brush) {
    Drawing.Add({.Path = ToDevice().map(PathOf(box)), .Brush = brush, .Clip = Clip});
}

void TDeviceContext::PatternBlit(const QRectF& target, std::uint32_t operation) {
    if (operation == PatternCopy)
        Fill(target, Brush);
    else if (operation == Blackness || operation == Whiteness)
        Fill(target, operation == Blackness ? Qt::black : Qt::white);
}

void TDeviceContext::Blit(const QRectF& target, const QImage& bitmap, const QRectF& source,
                          std::uint32_t operation) {
    const auto part = (source & bitmap.rect()).toRect();
    if (part.isEmpty())
        return;
    const auto placement = QTransform::fromTranslate(target.x(), target.y())
                               .scale(target.width() / source.width(), target.height() / source.height())
                               .translate(part.x() - source.x(), part.y() - source.y()) *
                           ToDevice();
    Drawing.Add({.Path = placement.map(PathOf({{}, part.size()})),
                 .Bitmap = bitmap.copy(part),
                 .Placement = placement,
                 .Clip = Clip,
                 .Mode = ModeOf(operation)});
}

void TDeviceContext::BeginPath() {
    Path.clear();
    Collecting = true;
}

void TDeviceContext::DrawPath(bool filled, bool stroked) {
    Draw(std::exchange(Path, {}), filled, stroked);
}

void TDeviceContext::Figure(const QPainterPath& figure, bool closed) {
    if (!Collecting)
        return Draw(ToDevice().map(figure), closed, true);
    Drawing.Charge(figure.elementCount());
    Path.addPath(ToDevice().map(figure));
}

void TDeviceContext::ContinueFigure(const QPainterPath& piece) {
    if (Collecting && !Path.isEmpty() && Path.currentPosition() == ToDevice().map(Position)) {
        Drawing.Charge(piece.elementCount());
        Path.connectPath(ToDevice().map(piece));
    } else {
        Figure(piece, false);
    }
    Position = piece.currentPosition();
}

void TDeviceContext::Draw(QPainterPath path, bool filled, bool stroked) {
    path.setFillRule(PolyFillMode == TFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    auto pen = stroked ? Pen : Qt::NoPen;
    pen.setWidthF(std::fmin(pen.widthF() * std::sqrt(std::abs(ToDevice().determinant())), INT16_MAX));
    Drawing.Add({.Path = path, .Brush = filled ? Brush : Qt::NoBrush, .Pen = pen, .Clip = Clip});
}
