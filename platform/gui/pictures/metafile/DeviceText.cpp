// The device context's text, which is drawn as outlines so that it scales and turns with the rest.
#include "platform/gui/pictures/metafile/DeviceContext.h"

#include <QtMath>

#include <numeric>

namespace {

constexpr int OutlineSize = 100; // at which glyphs are taken from their fonts
constexpr double DefaultHeight = 16;
constexpr std::size_t PointsPerCharacter = 16;

enum : std::uint32_t {
    AtPosition = 1,
    AlignRight = 2,
    AlignCentre = 6,
    AlignBottom = 8,
    AlignBaseline = 24,
};

// The faces that metafiles name are not here, but these three have the same widths as the commonest.
QFont FaceOf(unsigned pitchAndFamily, const QString& name) {
    const auto named = [&name](const char* part) { return name.contains(part, Qt::CaseInsensitive); };
    const bool fixed = (pitchAndFamily & 3) == 1 || named("Courier") || named("Mono");
    const bool roman = pitchAndFamily >> 4 == 1 || named("Times");
    QFont face(fixed ? "Liberation Mono" : roman ? "Liberation Serif" : "Liberation Sans");
    face.setPixelSize(OutlineSize);
    face.setHintingPreference(QFont::PreferNoHinting);
    return face;
}

// The baseline begins at the origin. The advances are multiplied by their unit.
QPainterPath OutlineOf(const TTextRun& run, const QFont& face, double unit) {
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    if (run.Advances.empty())
        outline.addText(0, 0, face, run.Text);
    double x = 0;
    for (qsizetype i = 0; i < std::min(run.Text.size(), qsizetype(run.Advances.size())); ++i) {
        outline.addText(x, 0, face, run.Text[i]);
        x += run.Advances[i] * unit;
    }
    return outline;
}

} // namespace

TLogicalFont ReadFont(TByteReader& record, int height, int escapement, int weight, bool wideName) {
    const auto flags = record.Bytes(8); // italic, underline, strike-out, four that we do not need, pitch
    QString name;
    while (name.size() < 32 && record.Left() >= 2 && !name.endsWith(QChar::Null))
        name += QChar(wideName ? record.U16() : record.U8());

    auto face = FaceOf(flags[7], name);
    face.setBold(weight >= 600);
    face.setItalic(flags[0] != 0);
    face.setUnderline(flags[1] != 0);
    face.setStrikeOut(flags[2] != 0);
    return {static_cast<double>(height), escapement, face};
}

void TDeviceContext::Text(const TTextRun& run) {
    Drawing.Charge(run.Text.size() * PointsPerCharacter);
    const auto font = Font.value_or(TLogicalFont{.Face = FaceOf(0, {})});
    const QFontMetricsF metrics(font.Face);

    // The letters stay upright and unstretched however the window is mapped; the world may turn them.
    const auto toDevice = ToDevice();
    const auto across = std::hypot(toDevice.m11(), toDevice.m12());
    const auto down = std::hypot(toDevice.m21(), toDevice.m22());
    const auto height = font.Height == 0 ? DefaultHeight : std::abs(font.Height) * down;
    const auto scale = height / (font.Height < 0 ? OutlineSize : metrics.height());
    if (!std::isnormal(scale) || !std::isnormal(across / scale))
        return;
    const auto turn = std::copysign(1, PageToDevice().determinant()) * std::atan2(World.m12(), World.m11());

    const auto width = run.Advances.empty()
                           ? metrics.horizontalAdvance(run.Text)
                           : std::accumulate(run.Advances.begin(), run.Advances.end(), 0.0) * across / scale;
    const auto has = [this](std::uint32_t flags) { return (TextAlign & flags) == flags; };
    const auto origin = toDevice.map(has(AtPosition) ? Position : run.Origin);
    const auto left = has(AlignCentre) ? -width / 2 : has(AlignRight) ? -width : 0;
    const auto baseline = has(AlignBaseline) ? 0 : has(AlignBottom) ? -metrics.descent() : metrics.ascent();
    const auto placement = QTransform::fromTranslate(origin.x(), origin.y())
                               .rotate(qRadiansToDegrees(turn) - font.Escapement / 10.0)
                               .scale(scale, scale)
                               .translate(left, baseline);

    if (BackMode == TBackMode::Opaque) {
        QPainterPath cell;
        cell.addRect(0, -metrics.ascent(), width, metrics.height());
        Drawing.Add({.Path = placement.map(cell), .Brush = BackColor, .Clip = Clip});
    }
    Drawing.Add(
        {.Path = placement.map(OutlineOf(run, font.Face, across / scale)), .Brush = TextColor, .Clip = Clip});
    if (has(AtPosition) && !has(AlignRight))
        Position.rx() += width * scale / across;
}
