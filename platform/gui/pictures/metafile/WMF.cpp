// The 16-bit metafile. Most of its records list their parameters last to first, so y comes before x.
#include "platform/CodePages.h"
#include "platform/gui/pictures/metafile/DeviceContext.h"
#include "platform/gui/pictures/metafile/Players.h"

#include <algorithm>
#include <set>

namespace {

enum class TRecord : std::uint16_t {
    EndOfFile = 0x0000,
    SaveDC = 0x001E,
    CreatePalette = 0x00F7,
    SetBkMode = 0x0102,
    SetPolyFillMode = 0x0106,
    RestoreDC = 0x0127,
    SelectClipRegion = 0x012C,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DibCreatePatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    OffsetWindowOrg = 0x020F,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePen = 0x02FA,
    CreateFont = 0x02FB,
    CreateBrush = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    IntersectClipRect = 0x0416,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    TextOut = 0x0521,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    PatBlt = 0x061D,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    ExtTextOut = 0x0A32,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr double ScreenDotsPerInch = 96;

class TWMFPlayer {
public:
    TDrawing Play(TBytes bytes);

private:
    void ReadHeaders(TByteReader& file);
    void SetWindowExtent(QPointF extent);
    void ChooseFrame();

    bool PlayState(TRecord type);
    bool PlayObject(TRecord type);
    bool PlayFigure(TRecord type);
    bool PlayText(TRecord type);
    bool PlayBitmap(TRecord type);

    void Create(const TDrawingObject& object);
    void PolyPolygon();
    void ExtTextOut();
    void Blit(TRecord type);

    QPointF Point();
    QPointF ReversedPoint();
    QRectF ReversedBox();
    QRectF ReversedArea();
    std::vector<double> ReversedCoordinates(std::size_t count);
    QPolygonF Points(int count);
    QString Characters(int count);

    TDeviceContext Device;
    TByteReader Record{{}};
    std::set<std::uint32_t> FreedHandles;
};

TDrawing TWMFPlayer::Play(TBytes bytes) {
    TByteReader file(bytes);
    ReadHeaders(file);
    while (file.Left() > 0) {
        const std::uint64_t words = file.U32(); // the size and the type among them
        const auto type = static_cast<TRecord>(file.U16());
        if (type == TRecord::EndOfFile)
            break;
        if (words < 3)
            throw EInvalidMetafile();
        Record = TByteReader(file.Bytes(2 * (words - 3)));
        std::ignore =
            PlayState(type) || PlayObject(type) || PlayFigure(type) || PlayText(type) || PlayBitmap(type);
    }
    ChooseFrame();
    return std::move(Device.Drawing);
}

// The picture is a window mapped onto the frame. Only the optional first header says how large that is.
void TWMFPlayer::ReadHeaders(TByteReader& file) {
    Device.MapMode = TMapMode::Anisotropic;
    if (file.U32() == PlaceableKey) {
        Record = TByteReader(file.Bytes(18));
        Record.Skip(2);
        Device.WindowOrigin = Point();
        const auto extent = Device.WindowExtent = Point() - Device.WindowOrigin;
        const auto unitsPerInch = Record.U16();
        Device.ViewportExtent = QPointF(std::abs(extent.x()), std::abs(extent.y())) *
                                (unitsPerInch == 0 ? 1 : ScreenDotsPerInch / unitsPerInch);
        Device.Drawing.Frame = {{}, Device.ViewportExtent};
    } else {
        file.Seek(0);
    }

    const auto storage = file.U16();
    const auto headerWords = file.U16();
    if ((storage != 1 && storage != 2) || headerWords != 9)
        throw EInvalidMetafile();
    file.Skip(14);
}

void TWMFPlayer::SetWindowExtent(QPointF extent) {
    Device.WindowExtent = extent;
    if (!Device.Drawing.Frame.isEmpty())
        return;
    // Units of no known length: pixels, unless the picture would outgrow a screen.
    constexpr double longestSide = 1024;
    QSizeF size(std::abs(extent.x()), std::abs(extent.y()));
    size *= longestSide / std::max({size.width(), size.height(), longestSide});
    Device.ViewportExtent = {size.width(), size.height()};
    Device.Drawing.Frame = {{}, size};
}

// Some programs write a frame of the right size in the wrong place. A drawing that sticks out although it
// would fit is taken for one of theirs; one that is larger than its frame is meant to be cropped.
void TWMFPlayer::ChooseFrame() {
    constexpr double slack = 2; // a pen's edge
    auto& frame = Device.Drawing.Frame;
    const auto ink = Device.Drawing.Bounds();
    if (frame.isEmpty())
        frame = ink;
    const auto room = frame.adjusted(-slack, -slack, slack, slack);
    if (!room.contains(ink) && ink.width() <= room.width() && ink.height() <= room.height())
        frame.moveCenter(ink.center());
}

bool TWMFPlayer::PlayState(TRecord type) {
    switch (type) {
    case TRecord::SaveDC:
        Device.Save();
        return true;
    case TRecord::RestoreDC:
        Device.Restore(Record.I16());
        return true;
    case TRecord::SetWindowOrg:
        Device.WindowOrigin = ReversedPoint();
        return true;
    case TRecord::OffsetWindowOrg:
        Device.WindowOrigin += ReversedPoint();
        return true;
    case TRecord::SetWindowExt:
        SetWindowExtent(ReversedPoint());
        return true;
    case TRecord::IntersectClipRect:
        Device.IntersectClip(ReversedBox());
        return true;
    case TRecord::SelectClipRegion:
        Device.Clip.reset();
        return true;
    case TRecord::SetPolyFillMode:
        Device.PolyFillMode = static_cast<TFillMode>(Record.U16());
        return true;
    default:
        return false;
    }
}

bool TWMFPlayer::PlayObject(TRecord type) {
    switch (type) {
    case TRecord::CreatePen: {
        const auto style = Record.U16();
        const auto width = Point().x();
        Create(MakePen(style, width, ReadColor(Record)));
        return true;
    }
    case TRecord::CreateBrush: {
        const auto style = Record.U16();
        const auto color = ReadColor(Record);
        Create(MakeBrush(style, color, Record.U16()));
        return true;
    }
    case TRecord::DibCreatePatternBrush:
        Record.Skip(4); // style, kind of palette
        Create(QBrush(Device.Drawing.DecodeBitmap(Record.Bytes(Record.Left()))));
        return true;
    case TRecord::CreateFont: {
        const auto size = Point();
        const auto angles = Point();
        Create(
            ReadFont(Record, static_cast<int>(size.x()), static_cast<int>(angles.x()), Record.I16(), false));
        return true;
    }
    case TRecord::CreatePalette:
    case TRecord::CreatePatternBrush:
    case TRecord::CreateRegion:
        Create({});
        return true;
    case TRecord::SelectObject:
        Device.SelectObject(Record.U16());
        return true;
    case TRecord::DeleteObject:
        if (const auto handle = Record.U16(); Device.Objects.erase(handle) > 0)
            FreedHandles.insert(handle);
        return true;
    default:
        return false;
    }
}

// An object gets the lowest handle that is free.
void TWMFPlayer::Create(const TDrawingObject& object) {
    const auto handle =
        FreedHandles.empty() ? Device.Objects.size() : FreedHandles.extract(FreedHandles.begin()).value();
    Device.CreateObject(handle, object);
}

bool TWMFPlayer::PlayFigure(TRecord type) {
    switch (type) {
    case TRecord::Polyline:
        Device.Polylines({Points(Record.U16())});
        return true;
    case TRecord::Polygon:
        Device.Polygons({Points(Record.U16())});
        return true;
    case TRecord::PolyPolygon:
        PolyPolygon();
        return true;
    default:
        break;
    }
    const auto figure = FigureOf(type);
    if (figure)
        Device.DrawFigure(*figure, ReversedCoordinates(CoordinateCount(*figure)));
    return figure.has_value();
}

void TWMFPlayer::PolyPolygon() {
    TByteReader counts(Record.Bytes(2 * Record.U16()));
    std::vector<QPolygonF> polygons;
    while (counts.Left() > 0)
        polygons.push_back(Points(counts.U16()));
    Device.Polygons(polygons);
}

bool TWMFPlayer::PlayText(TRecord type) {
    switch (type) {
    case TRecord::TextOut: {
        const auto text = Characters(Record.U16());
        Device.Text({ReversedPoint(), text});
        return true;
    }
    case TRecord::ExtTextOut:
        ExtTextOut();
        return true;
    default:
        return PlayTextStyle(Device, type, Record, [this] { return Record.U16(); });
    }
}

void TWMFPlayer::ExtTextOut() {
    TTextRun run{ReversedPoint()};
    const auto count = Record.U16();
    const auto options = Record.U16();
    if (options & (TextOnBox | TextClipped)) {
        const QRectF box{Point(), Point()};
        if (options & TextOnBox)
            Device.Fill(box, Device.BackColor);
    }
    run.Text = Characters(count);
    if (Record.Left() / 2 >= count)
        while (run.Advances.size() < count)
            run.Advances.push_back(Record.I16());
    Device.Text(run);
}

bool TWMFPlayer::PlayBitmap(TRecord type) {
    switch (type) {
    case TRecord::PatBlt: {
        const auto operation = Record.U32();
        Device.PatternBlit(ReversedArea(), operation);
        return true;
    }
    case TRecord::DibBitBlt:
    case TRecord::DibStretchBlt:
    case TRecord::StretchDib:
        Blit(type);
        return true;
    default:
        return false;
    }
}

void TWMFPlayer::Blit(TRecord type) {
    const auto operation = Record.U32();
    // A record's type holds the number of its words when it has no bitmap. Then the target comes last.
    if (Record.Size() / 2 == static_cast<unsigned>(type) >> 8) {
        Record.Seek(Record.Size() - 8);
        return Device.PatternBlit(ReversedArea(), operation);
    }

    if (type == TRecord::StretchDib)
        Record.Skip(2); // kind of palette
    auto source = type == TRecord::DibBitBlt ? QRectF(ReversedPoint(), QSizeF()) : ReversedArea();
    const auto target = ReversedArea();
    const auto bitmap = Device.Drawing.DecodeBitmap(Record.Bytes(Record.Left()));
    if (type == TRecord::DibBitBlt)
        source.setSize(target.size());
    if (type == TRecord::StretchDib)
        source.moveBottom(bitmap.height() - source.top());
    Device.Blit(target, bitmap, source, operation);
}

QPointF TWMFPlayer::Point() {
    const int x = Record.I16();
    return QPoint(x, Record.I16());
}

QPointF TWMFPlayer::ReversedPoint() {
    return Point().transposed();
}

// Two corners.
QRectF TWMFPlayer::ReversedBox() {
    const auto bottomRight = ReversedPoint();
    return {ReversedPoint(), bottomRight};
}

// A corner and a size.
QRectF TWMFPlayer::ReversedArea() {
    const auto size = ReversedPoint();
    return {ReversedPoint(), QSizeF(size.x(), size.y())};
}

// As an enhanced metafile lists them.
std::vector<double> TWMFPlayer::ReversedCoordinates(std::size_t count) {
    std::vector<double> coordinates(count);
    std::generate(coordinates.rbegin(), coordinates.rend(), [this] { return Record.I16(); });
    return coordinates;
}

QPolygonF TWMFPlayer::Points(int count) {
    Device.Drawing.Charge(count);
    QPolygonF points;
    while (points.size() < count)
        points << Point();
    return points;
}

// Padded to a whole word.
QString TWMFPlayer::Characters(int count) {
    const auto text = Record.Text(count + count % 2).substr(0, count);
    return QString::fromStdString(Windows1252ToUtf8(text));
}

} // namespace

TDrawing PlayWMF(TBytes file) {
    return TWMFPlayer().Play(file);
}
