// The enhanced metafile. It draws in the pixels of the device that it was recorded for.
#include "platform/gui/pictures/metafile/DeviceContext.h"
#include "platform/gui/pictures/metafile/Players.h"

#include <algorithm>
#include <array>

namespace {

enum class TRecord : std::uint32_t {
    Header = 1,
    PolyBezier,
    Polygon,
    Polyline,
    PolyBezierTo,
    PolylineTo,
    PolyPolyline,
    PolyPolygon,
    SetWindowExt,
    SetWindowOrg,
    SetViewportExt,
    SetViewportOrg,
    EndOfFile = 14,
    SetMapMode = 17,
    SetBkMode,
    SetPolyFillMode,
    SetTextAlign = 22,
    SetTextColor = 24,
    SetBkColor,
    MoveTo = 27,
    IntersectClipRect = 30,
    SaveDC = 33,
    RestoreDC,
    SetWorldTransform,
    ModifyWorldTransform,
    SelectObject,
    CreatePen,
    CreateBrush,
    DeleteObject,
    Ellipse = 42,
    Rectangle,
    RoundRect,
    Arc,
    Chord,
    Pie,
    LineTo = 54,
    SetArcDirection = 57,
    BeginPath = 59,
    EndPath,
    CloseFigure,
    FillPath,
    StrokeAndFillPath,
    StrokePath,
    ExtSelectClipRegion = 75,
    BitBlt,
    StretchBlt,
    StretchDIBits = 81,
    CreateFont,
    ExtTextOut = 84,
    PolyBezier16, // these seven are PolyBezier to PolyPolygon with points of 16 bits
    PolyPolygon16 = 91,
    CreateDibPatternBrush = 94,
    ExtCreatePen,
};

constexpr std::size_t SignatureOffset = 40;
constexpr std::size_t BoundsSize = 16; // many records begin with a box around their ink, which we do not need
constexpr std::uint32_t StockHandle = 0x80000000;

TDrawingObject StockObject(std::uint32_t index) {
    const std::array<TDrawingObject, 9> stock{
        QBrush(Qt::white),        QBrush(Qt::lightGray),    QBrush(Qt::darkGray),
        QBrush({64, 64, 64}),     QBrush(Qt::black),        QBrush(),
        MakePen(0, 0, Qt::white), MakePen(0, 0, Qt::black), QPen(Qt::NoPen)};
    return index < stock.size() ? stock[index] : TDrawingObject();
}

class TEMFPlayer {
public:
    TDrawing Play(TBytes bytes);

private:
    void ReadHeader();

    bool PlayMapping(TRecord type);
    bool PlayState(TRecord type);
    bool PlayObject(TRecord type);
    bool PlayFigure(TRecord type);
    bool PlayPoints(TRecord type);
    bool PlayPath(TRecord type);
    bool PlayText(TRecord type);
    bool PlayBitmap(TRecord type);

    void ModifyWorldTransform();
    void ExtSelectClipRegion();
    TDrawingObject Object(TRecord type);
    void ExtTextOut();
    void Blit(bool stretched);
    void StretchDIBits();

    QPointF Point();
    QRectF Box() { return {Point(), Point()}; }
    std::vector<double> Coordinates(std::size_t count);
    QRectF Area();
    QTransform Transform();
    QPolygonF Points(std::uint32_t count, bool small);
    std::vector<QPolygonF> PointLists(bool small);
    QImage Bitmap();
    TByteReader At(std::uint32_t offset) const;

    TDeviceContext Device;
    TByteReader Record{{}}; // with its type and size, since its offsets count from there
};

TDrawing TEMFPlayer::Play(TBytes bytes) {
    TByteReader file(bytes);
    for (bool first = true; file.Left() > 0; first = false) {
        auto ahead = file;
        const auto type = static_cast<TRecord>(ahead.U32());
        Record = TByteReader(file.Bytes(ahead.U32()));
        Record.Skip(8);
        if (type == TRecord::EndOfFile)
            break;
        if (first)
            ReadHeader();
        else
            std::ignore = PlayMapping(type) || PlayState(type) || PlayObject(type) || PlayFigure(type) ||
                          PlayPoints(type) || PlayPath(type) || PlayText(type) || PlayBitmap(type);
    }
    return std::move(Device.Drawing);
}

void TEMFPlayer::ReadHeader() {
    Record.Skip(BoundsSize);
    const auto frame = Box(); // in hundredths of a millimetre
    Record.Skip(32);
    const auto pixels = Point();
    const auto millimetres = Point();
    if (millimetres.x() <= 0 || millimetres.y() <= 0)
        throw EInvalidMetafile();
    Device.PixelsPerMillimetre = pixels.x() / millimetres.x();
    Device.Drawing.Frame =
        QTransform::fromScale(Device.PixelsPerMillimetre / 100, pixels.y() / millimetres.y() / 100)
            .mapRect(frame);
}

bool TEMFPlayer::PlayMapping(TRecord type) {
    switch (type) {
    case TRecord::SetMapMode:
        Device.MapMode = static_cast<TMapMode>(Record.I32());
        return true;
    case TRecord::SetWindowOrg:
        Device.WindowOrigin = Point();
        return true;
    case TRecord::SetWindowExt:
        Device.WindowExtent = Point();
        return true;
    case TRecord::SetViewportOrg:
        Device.ViewportOrigin = Point();
        return true;
    case TRecord::SetViewportExt:
        Device.ViewportExtent = Point();
        return true;
    case TRecord::SetWorldTransform:
        Device.World = Transform();
        return true;
    case TRecord::ModifyWorldTransform:
        ModifyWorldTransform();
        return true;
    default:
        return false;
    }
}

void TEMFPlayer::ModifyWorldTransform() {
    enum : std::uint32_t { Identity = 1, LeftMultiply, RightMultiply };
    const auto transform = Transform();
    const auto mode = Record.U32();
    Device.World = mode == Identity        ? QTransform()
                   : mode == LeftMultiply  ? transform * Device.World
                   : mode == RightMultiply ? Device.World * transform
                                           : transform;
}

bool TEMFPlayer::PlayState(TRecord type) {
    switch (type) {
    case TRecord::SaveDC:
        Device.Save();
        return true;
    case TRecord::RestoreDC:
        Device.Restore(Record.I32());
        return true;
    case TRecord::IntersectClipRect:
        Device.IntersectClip(Box());
        return true;
    case TRecord::ExtSelectClipRegion:
        ExtSelectClipRegion();
        return true;
    case TRecord::SetPolyFillMode:
        Device.PolyFillMode = static_cast<TFillMode>(Record.U32());
        return true;
    case TRecord::SetArcDirection:
        Device.ClockwiseArcs = Record.U32() == 2;
        return true;
    default:
        return false;
    }
}

// A region clips by the box around it, which is in device coordinates.
void TEMFPlayer::ExtSelectClipRegion() {
    constexpr std::uint32_t replace = 5;
    const bool hasRegion = Record.U32() > 0;
    if (Record.U32() != replace)
        return;
    Device.Clip.reset();
    if (hasRegion) {
        Record.Skip(16);
        Device.Clip = Box();
    }
}

bool TEMFPlayer::PlayObject(TRecord type) {
    switch (type) {
    case TRecord::CreatePen:
    case TRecord::ExtCreatePen:
    case TRecord::CreateBrush:
    case TRecord::CreateDibPatternBrush:
    case TRecord::CreateFont: {
        const auto handle = Record.U32();
        Device.CreateObject(handle, Object(type));
        return true;
    }
    case TRecord::SelectObject:
        if (const auto handle = Record.U32(); handle >= StockHandle)
            Device.Select(StockObject(handle - StockHandle));
        else
            Device.SelectObject(handle);
        return true;
    case TRecord::DeleteObject:
        Device.Objects.erase(Record.U32());
        return true;
    default:
        return false;
    }
}

TDrawingObject TEMFPlayer::Object(TRecord type) {
    switch (type) {
    case TRecord::CreatePen: {
        const auto style = Record.U32();
        const auto width = Point().x();
        return MakePen(style, width, ReadColor(Record));
    }
    case TRecord::ExtCreatePen: {
        constexpr std::uint32_t geometric = 0x10000; // else it is a hairline
        Record.Skip(16);                             // where a pattern would be
        const auto style = Record.U32();
        const auto width = Point().x();
        return MakePen(style, style & geometric ? width : 0, ReadColor(Record));
    }
    case TRecord::CreateBrush: {
        const auto style = Record.U32();
        const auto color = ReadColor(Record);
        return MakeBrush(style, color, Record.U32());
    }
    case TRecord::CreateDibPatternBrush:
        Record.Skip(4); // kind of palette
        return QBrush(Bitmap());
    default: {
        const auto size = Point();
        const auto angles = Point();
        return ReadFont(Record, static_cast<int>(size.x()), static_cast<int>(angles.x()), Record.I32(), true);
    }
    }
}

bool TEMFPlayer::PlayFigure(TRecord type) {
    const auto figure = FigureOf(type);
    if (figure)
        Device.DrawFigure(*figure, Coordinates(CoordinateCount(*figure)));
    return figure.has_value();
}

bool TEMFPlayer::PlayPoints(TRecord type) {
    const bool small = type >= TRecord::PolyBezier16 && type <= TRecord::PolyPolygon16;
    if (small)
        type = TRecord(unsigned(type) - unsigned(TRecord::PolyBezier16) + unsigned(TRecord::PolyBezier));
    if (type < TRecord::PolyBezier || type > TRecord::PolyPolygon)
        return false;

    Record.Skip(BoundsSize);
    if (type == TRecord::PolyPolyline)
        Device.Polylines(PointLists(small));
    else if (type == TRecord::PolyPolygon)
        Device.Polygons(PointLists(small));
    else if (const auto points = Points(Record.U32(), small); type == TRecord::Polyline)
        Device.Polylines({points});
    else if (type == TRecord::Polygon)
        Device.Polygons({points});
    else if (type == TRecord::PolyBezier)
        Device.Curves(points);
    else if (type == TRecord::PolyBezierTo)
        Device.CurvesTo(points);
    else
        Device.LinesTo(points);
    return true;
}

bool TEMFPlayer::PlayPath(TRecord type) {
    switch (type) {
    case TRecord::BeginPath:
        Device.BeginPath();
        return true;
    case TRecord::EndPath:
        Device.EndPath();
        return true;
    case TRecord::CloseFigure:
        Device.CloseFigure();
        return true;
    case TRecord::FillPath:
    case TRecord::StrokeAndFillPath:
    case TRecord::StrokePath:
        Device.DrawPath(type != TRecord::StrokePath, type != TRecord::FillPath);
        return true;
    default:
        return false;
    }
}

bool TEMFPlayer::PlayText(TRecord type) {
    if (type != TRecord::ExtTextOut)
        return PlayTextStyle(Device, type, Record, [this] { return Record.U32(); });
    ExtTextOut();
    return true;
}

void TEMFPlayer::ExtTextOut() {
    constexpr std::uint32_t glyphNumbers = 0x10; // of a font that is not here
    constexpr std::uint32_t advancesInPairs = 0x2000;
    Record.Skip(BoundsSize + 12); // graphics mode, two scales
    TTextRun run{Point()};
    const auto count = Record.U32();
    auto characters = At(Record.U32());
    const auto options = Record.U32();
    const auto box = Box();
    if (options & TextOnBox)
        Device.Fill(box, Device.BackColor);
    if (options & glyphNumbers)
        return;

    while (run.Text.size() < count)
        run.Text += QChar(characters.U16());
    if (const auto offset = Record.U32(); offset != 0 && !(options & advancesInPairs))
        for (auto advances = At(offset); run.Advances.size() < count;)
            run.Advances.push_back(advances.I32());
    Device.Text(run);
}

bool TEMFPlayer::PlayBitmap(TRecord type) {
    switch (type) {
    case TRecord::BitBlt:
    case TRecord::StretchBlt:
        Blit(type == TRecord::StretchBlt);
        return true;
    case TRecord::StretchDIBits:
        StretchDIBits();
        return true;
    default:
        return false;
    }
}

void TEMFPlayer::Blit(bool stretched) {
    Record.Skip(BoundsSize);
    const auto target = Area();
    const auto operation = Record.U32();
    const auto from = Point();
    Record.Skip(32); // the source's transform, background and kind of palette
    const auto bitmap = Bitmap();
    if (bitmap.isNull())
        return Device.PatternBlit(target, operation);
    const auto source = stretched ? QRectF(from, from + Point()) : QRectF(from, target.size());
    Device.Blit(target, bitmap, source, operation);
}

void TEMFPlayer::StretchDIBits() {
    Record.Skip(BoundsSize);
    const auto to = Point();
    auto source = Area();
    const auto bitmap = Bitmap();
    Record.Skip(4); // kind of palette
    const auto operation = Record.U32();
    source.moveBottom(bitmap.height() - source.top());
    Device.Blit({to, to + Point()}, bitmap, source, operation);
}

QPointF TEMFPlayer::Point() {
    const int x = Record.I32();
    return QPoint(x, Record.I32());
}

std::vector<double> TEMFPlayer::Coordinates(std::size_t count) {
    std::vector<double> coordinates(count);
    std::ranges::generate(coordinates, [this] { return Record.I32(); });
    return coordinates;
}

// A corner and a size.
QRectF TEMFPlayer::Area() {
    const auto corner = Point();
    return {corner, corner + Point()};
}

QTransform TEMFPlayer::Transform() {
    const auto number = [this] { return std::bit_cast<float>(Record.U32()); };
    return {number(), number(), number(), number(), number(), number()};
}

QPolygonF TEMFPlayer::Points(std::uint32_t count, bool small) {
    Device.Drawing.Charge(count);
    const auto number = [&] { return static_cast<double>(small ? Record.I16() : Record.I32()); };
    QPolygonF points;
    while (points.size() < count)
        points << QPointF{number(), number()};
    return points;
}

std::vector<QPolygonF> TEMFPlayer::PointLists(bool small) {
    const std::uint64_t lists = Record.U32();
    Device.Drawing.Charge(lists);
    Record.Skip(4); // the sum of the counts
    std::vector<QPolygonF> result;
    for (TByteReader counts(Record.Bytes(4 * lists)); counts.Left() > 0;)
        result.push_back(Points(counts.U32(), small));
    return result;
}

// From the offset and size of its header, and those of its bits.
QImage TEMFPlayer::Bitmap() {
    const auto block = [this] {
        auto start = At(Record.U32());
        return start.Bytes(Record.U32());
    };
    const auto header = block();
    const auto bits = block();
    return header.empty() ? QImage() : Device.Drawing.DecodeBitmap(header, bits);
}

TByteReader TEMFPlayer::At(std::uint32_t offset) const {
    auto reader = Record;
    reader.Seek(offset);
    return reader;
}

} // namespace

bool IsEMF(TBytes file) {
    return file.size() > SignatureOffset && TextOf(file.subspan(SignatureOffset)).starts_with(" EMF");
}

TDrawing PlayEMF(TBytes file) {
    return TEMFPlayer().Play(file);
}
