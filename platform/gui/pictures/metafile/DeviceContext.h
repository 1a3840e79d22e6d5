// The state that the records of either kind of metafile set, and the drawing that they do with it, with the
// records that both kinds play alike. Coordinates are logical ones; numbers that choose a style or mode are
// the files' own.
#pragma once

#include "platform/gui/pictures/metafile/Drawing.h"

#include <map>
#include <variant>

struct TLogicalFont {
    double Height = 0;  // of the cell, or when negative of the characters; 0 for the default
    int Escapement = 0; // tenths of a degree, anticlockwise
    QFont Face;
};

// An empty object only holds its place in the table.
using TDrawingObject = std::variant<std::monostate, QPen, QBrush, TLogicalFont>;

QColor ReadColor(TByteReader& record);
QPen MakePen(std::uint32_t style, double width, const QColor& color);
QBrush MakeBrush(std::uint32_t style, const QColor& color, std::uint32_t hatch);
// Reads from the italic flag to the face's name, which the two formats store alike but for its characters.
TLogicalFont ReadFont(TByteReader& record, int height, int escapement, int weight, bool wideName);

enum class TMapMode { Text = 1, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic };
enum class TBackMode { Transparent = 1, Opaque };
enum class TFillMode { Alternate = 1, Winding };
enum class TArcKind { Open, Chord, Pie };

// The figures that both kinds of metafile draw from a box and points alone, in records of the same names.
enum class TFigure { MoveTo, LineTo, Rectangle, RoundRect, Ellipse, Arc, Chord, Pie };

template <typename TRecord>
std::optional<TFigure> FigureOf(TRecord type) {
    const std::pair<TRecord, TFigure> figures[] = {
        {TRecord::MoveTo, TFigure::MoveTo},       {TRecord::LineTo, TFigure::LineTo},
        {TRecord::Rectangle, TFigure::Rectangle}, {TRecord::RoundRect, TFigure::RoundRect},
        {TRecord::Ellipse, TFigure::Ellipse},     {TRecord::Arc, TFigure::Arc},
        {TRecord::Chord, TFigure::Chord},         {TRecord::Pie, TFigure::Pie},
    };
    for (const auto& [record, figure] : figures)
        if (record == type)
            return figure;
    return std::nullopt;
}

// How many coordinates the figure takes, listed as an enhanced metafile lists them: the box's left, top,
// right and bottom, then x and y of each point (the only one of MoveTo and LineTo; the start and end of an
// arc; the size of the ellipse that rounds the corners).
std::size_t CoordinateCount(TFigure figure);

struct TDeviceState {
    QPen Pen = MakePen(0, 0, Qt::black);
    QBrush Brush{Qt::white};
    std::optional<TLogicalFont> Font;
    QColor TextColor{Qt::black};
    QColor BackColor{Qt::white};
    TBackMode BackMode = TBackMode::Opaque; // of text
    TFillMode PolyFillMode = TFillMode::Alternate;
    std::uint32_t TextAlign = 0;
    bool ClockwiseArcs = false;
    QPointF Position;
    std::optional<QRectF> Clip; // in device coordinates

    QTransform World;
    TMapMode MapMode = TMapMode::Text;
    QPointF WindowOrigin;
    QPointF WindowExtent{1, 1};
    QPointF ViewportOrigin;
    QPointF ViewportExtent{1, 1};
};

// Options of a text record: it has a box, which is to be filled with the background or to clip the text.
enum : std::uint32_t { TextOnBox = 2, TextClipped = 4 };

struct TTextRun {
    QPointF Origin;
    QString Text;
    std::vector<int> Advances; // of each character, or none for the font's own
};

class TDeviceContext : public TDeviceState {
public:
    TDrawing Drawing;
    std::map<std::uint32_t, TDrawingObject> Objects;
    double PixelsPerMillimetre = 1;

    void CreateObject(std::uint32_t handle, const TDrawingObject& object);
    void Select(const TDrawingObject& object);
    void SelectObject(std::uint32_t handle);
    void Save();
    void Restore(int level); // counted from 1, or back from the latest when negative
    void IntersectClip(const QRectF& rectangle);

    // From the current position, which they move. Curves take three points each.
    void LinesTo(const QPolygonF& points);
    void CurvesTo(const QPolygonF& points);

    // From as many coordinates as CoordinateCount says. MoveTo only moves the current position.
    void DrawFigure(TFigure figure, std::span<const double> coordinates);
    void Polylines(const std::vector<QPolygonF>& lines);
    void Curves(const QPolygonF& points);
    void Polygons(const std::vector<QPolygonF>& polygons);
    void Rectangle(const QRectF& box, QPointF cornerEllipse = {});
    void Ellipse(const QRectF& box);
    void Arc(TArcKind kind, const QRectF& box, QPointF start, QPointF end);
    void Fill(const QRectF& box, const QBrush& brush);
    void Text(const TTextRun& run);

    // Each with a raster operation. The source counts its rows from the top; the target may be mirrored.
    void PatternBlit(const QRectF& target, std::uint32_t operation);
    void Blit(const QRectF& target, const QImage& bitmap, const QRectF& source, std::uint32_t operation);

    // Between the first two, figures are collected in a path instead of being drawn.
    void BeginPath();
    void EndPath() { Collecting = false; }
    void CloseFigure() { Path.closeSubpath(); }
    void DrawPath(bool filled, bool stroked);

private:
    QTransform PageToDevice() const;
    QTransform ToDevice() const { return World * PageToDevice(); }

    void Figure(const QPainterPath& figure, bool closed);
    void ContinueFigure(const QPainterPath& piece);
    void Draw(QPainterPath path, bool filled, bool stroked);

    std::vector<TDeviceState> Saved;
    QPainterPath Path; // in device coordinates
    bool Collecting = false;
};

// Plays a record that sets how text is drawn, which both kinds of metafile name alike, and says whether it
// was one. `number` reads a number as wide as those of the kind.
template <typename TRecord, typename TReadNumber>
bool PlayTextStyle(TDeviceContext& device, TRecord type, TByteReader& record, TReadNumber number) {
    switch (type) {
    case TRecord::SetTextColor:
        device.TextColor = ReadColor(record);
        return true;
    case TRecord::SetBkColor:
        device.BackColor = ReadColor(record);
        return true;
    case TRecord::SetBkMode:
        device.BackMode = static_cast<TBackMode>(number());
        return true;
    case TRecord::SetTextAlign:
        device.TextAlign = number();
        return true;
    default:
        return false;
    }
}
