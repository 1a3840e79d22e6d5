#include "platform/gui/text/TextLayout.h"

#include <QPainter>
#include <QPalette>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {

constexpr int TabColumns = 8;
constexpr std::size_t MostBlocks = 400; // a few screenfuls
constexpr std::size_t MostRows = 4096;

// One unit for another, so that indexes still hold.
QString WithVisibleControls(QString text) {
    for (auto& unit : text)
        if (unit != '\t' && (unit.category() == QChar::Other_Control || unit == QChar::LineSeparator))
            unit = u'·';
    return text;
}

// Turns smoothing off for the box-drawing and block characters; letters look better with it.
QList<QTextLayout::FormatRange> SharpBoxes(const QString& text) {
    QTextCharFormat sharp;
    sharp.setFontStyleStrategy(QFont::NoAntialias);
    QList<QTextLayout::FormatRange> ranges;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] < u'─' || text[i] > u'▓')
            continue;
        if (ranges.empty() || ranges.back().start + ranges.back().length < i)
            ranges.append({i, 0, sharp});
        ++ranges.back().length;
    }
    return ranges;
}

// Of the pieces of a file by their first offsets, the one that holds the offset, if it is there.
template <typename TPiece>
const TPiece* Holding(const std::map<std::size_t, TPiece>& pieces, std::size_t offset, std::size_t fileSize) {
    if (auto after = pieces.upper_bound(offset); after != pieces.begin())
        if (const auto& piece = std::prev(after)->second; offset < piece.Next || piece.End == fileSize)
            return &piece;
    return nullptr;
}

// A small box after the last character.
QRect LineBreakMark(const QTextLayout& layout) {
    const auto text = layout.lineAt(layout.lineCount() - 1).naturalTextRect();
    return QRectF(std::max(text.right() - 1, 0.0), text.top(), text.height() / 3, text.height())
        .toAlignedRect();
}

} // namespace

void TTextLayout::Load(TStream& stream) {
    Blocks.clear();
    Rows.clear();
    Measured.clear();
    File = {};
    File = TTextFile(stream);
}

void TTextLayout::SetStyle(const TTextStyle& style) {
    if (style == Style)
        return;
    Style = style;
    Blocks.clear();
    Measured.clear();
    // Box-drawing glyphs are exactly as tall as the font, so rounding up would leave gaps between rows.
    const QFontMetricsF metrics(Style.Font);
    const auto height =
        Style.Charset == TCharset::Dos ? std::floor(metrics.height()) : std::ceil(metrics.lineSpacing());
    Ascent = qRound(metrics.ascent());
    Descent = static_cast<int>(height) - Ascent;
}

const TTextLayout::TBlock& TTextLayout::BlockAt(std::size_t offset) {
    if (const auto* block = Holding(Blocks, offset, Size()))
        return *block;

    if (Blocks.size() >= MostBlocks)
        Blocks.clear();
    const auto paragraph = File.ParagraphAt(offset);
    auto decoded = File.Decode(paragraph, Style.Charset);
    const auto left =
        !Wraps() && decoded.Text.contains('\t') ? XOfParagraph(RowAt(offset), paragraph.Begin) : 0;
    auto& block = Blocks[paragraph.Begin];
    static_cast<TParagraph&>(block) = paragraph;
    static_cast<TDecodedText&>(block) = std::move(decoded);
    LayOut(block, left);
    return block;
}

void TTextLayout::LayOut(TBlock& block, qreal left) const {
    auto font = Style.Font;
    if (Style.WholePixels)
        font.setHintingPreference(QFont::PreferFullHinting);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(Style.WrapWidth ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTabStopDistance(TabColumns * QFontMetricsF(font).horizontalAdvance('x'));

    auto& layout = block.Layout;
    layout.setText(WithVisibleControls(block.Text));
    layout.setFont(font);
    if (Style.WholePixels)
        layout.setFormats(SharpBoxes(block.Text));
    layout.setCacheEnabled(true);
    const auto layOut = [&] {
        layout.setTextOption(option);
        layout.beginLayout();
        for (auto line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(Style.WrapWidth.value_or(0));
            // Rows keep their baseline and height, whatever other fonts they borrow glyphs from.
            line.setPosition({0, line.lineNumber() * RowHeight() + Ascent - line.ascent()});
        }
        layout.endLayout();
    };
    layOut();
    // A paragraph that begins inside its row keeps the row's tab stops. Moving the stops moves the end by
    // less than one of them.
    if (left > 0 && block.Text.contains('\t')) {
        const auto stop = option.tabStopDistance();
        const auto reach = left + layout.lineAt(0).naturalTextWidth() + 2 * stop;
        QList<QTextOption::Tab> tabs;
        for (auto at = std::floor(left / stop + 1) * stop; at < reach; at += stop)
            tabs.append(QTextOption::Tab(at - left, QTextOption::LeftTab));
        option.setTabs(tabs);
        layOut();
    }
}

std::size_t TTextLayout::Row(std::size_t offset, int rowsDown) {
    if (!Wraps()) {
        auto row = RowAt(offset);
        for (; rowsDown < 0 && row.Begin > 0; ++rowsDown)
            row = RowAt(row.Begin - 1);
        for (; rowsDown > 0 && row.End < Size(); --rowsDown)
            row = RowAt(row.Next);
        return row.Begin;
    }
    const auto* block = &BlockAt(offset);
    int row = block->LineAt(offset).lineNumber() + rowsDown;
    while (row < 0 && block->Begin > 0) {
        block = &BlockAt(block->Begin - 1);
        row += block->Layout.lineCount();
    }
    while (row >= block->Layout.lineCount() && block->End < Size()) {
        row -= block->Layout.lineCount();
        block = &BlockAt(block->Next);
    }
    return block
        ->Offsets[block->Layout.lineAt(std::clamp(row, 0, block->Layout.lineCount() - 1)).textStart()];
}

std::size_t TTextLayout::RowEnd(std::size_t row) {
    if (!Wraps())
        return RowAt(row).End;
    const auto& block = BlockAt(row);
    const auto line = block.LineAt(row);
    return block.Offsets[line.textStart() + line.textLength()];
}

int TTextLayout::Width(std::size_t firstRow, int rows) {
    qreal width = 0;
    for (auto row = firstRow; rows > 0; --rows, row = Row(row, 1))
        width = std::max(width,
                         Wraps() ? BlockAt(row).LineAt(row).naturalTextWidth() : EstimatedWidth(RowAt(row)));
    return qCeil(width);
}

int TTextLayout::XOf(std::size_t offset) {
    const auto left = Wraps() ? 0 : XOfParagraph(RowAt(offset), File.ParagraphAt(offset).Begin);
    const auto& block = BlockAt(offset);
    return qRound(left + block.LineAt(offset).cursorToX(block.IndexOf(offset)));
}

std::size_t TTextLayout::OffsetAt(std::size_t row, int x) {
    const auto place = Wraps() ? TPlace{row, 0} : PlaceAt(RowAt(row), x);
    const auto& block = BlockAt(place.Begin);
    return block.Offsets[block.LineAt(row).xToCursor(x - place.X)];
}

std::size_t TTextLayout::NextCharacter(std::size_t offset) {
    const auto& block = BlockAt(offset);
    return offset >= block.End ? block.Next
                               : block.Offsets[block.Layout.nextCursorPosition(block.IndexOf(offset))];
}

std::size_t TTextLayout::PreviousCharacter(std::size_t offset) {
    if (offset == 0)
        return 0;
    const auto& block = BlockAt(offset - 1);
    return offset > block.End ? block.End
                              : block.Offsets[block.Layout.previousCursorPosition(block.IndexOf(offset))];
}

TTextRange TTextLayout::WordAt(std::size_t offset) {
    const auto& block = BlockAt(offset);
    if (block.Text.isEmpty())
        return {block.Begin, block.Begin};
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, block.Text);
    words.setPosition(std::min<qsizetype>(block.IndexOf(offset), block.Text.size() - 1));
    const auto end = words.toNextBoundary();
    return {block.Offsets[words.toPreviousBoundary()], block.Offsets[end]};
}

void TTextLayout::Paint(QPainter& painter, const QRect& area, QPoint origin, std::size_t firstRow,
                        TTextRange selection, const QPalette& palette) {
    painter.setPen(palette.text().color());
    if (Wraps())
        return PaintWrapped(painter, area, origin, firstRow, selection, palette);

    // Of each row, only the paragraphs over the area.
    auto row = RowAt(firstRow);
    for (int y = origin.y();; y += RowHeight()) {
        auto place = PlaceAt(row, area.left() - origin.x());
        while (true) {
            const auto& block = BlockAt(place.Begin);
            Draw(painter, block, {origin.x() + place.X, static_cast<qreal>(y)}, area, selection, palette);
            place = {block.End, place.X + block.Layout.lineAt(0).naturalTextWidth()};
            if (block.End >= row.End || origin.x() + place.X > area.right())
                break;
        }
        if (y + RowHeight() > area.bottom() || row.End == Size())
            break;
        row = RowAt(row.Next);
    }
}

void TTextLayout::PaintWrapped(QPainter& painter, const QRect& area, QPoint origin, std::size_t firstRow,
                               TTextRange selection, const QPalette& palette) {
    const auto* block = &BlockAt(firstRow);
    origin.ry() -= block->LineAt(firstRow).lineNumber() * RowHeight();
    while (true) {
        Draw(painter, *block, origin, area, selection, palette);
        origin.ry() += block->Layout.lineCount() * RowHeight();
        if (origin.y() > area.bottom() || block->End == Size())
            break;
        block = &BlockAt(block->Next);
    }
}

void TTextLayout::Draw(QPainter& painter, const TBlock& block, QPointF origin, const QRect& area,
                       TTextRange selection, const QPalette& palette) const {
    QList<QTextLayout::FormatRange> selected;
    if (selection.From < std::min(selection.To, block.Next) && selection.To > block.Begin) {
        QTextCharFormat highlight;
        highlight.setBackground(palette.highlight());
        highlight.setForeground(palette.highlightedText());
        const int from = block.IndexOf(selection.From);
        selected.append({from, block.IndexOf(selection.To) - from, highlight});
        if (selection.To > block.End && block.Next > block.End)
            painter.fillRect(LineBreakMark(block.Layout).translated(origin.toPoint()), palette.highlight());
    }
    block.Layout.draw(&painter, origin, selected, area);
}

TParagraph TTextLayout::RowAt(std::size_t offset) {
    if (const auto* row = Holding(Rows, offset, Size()))
        return *row;
    if (Rows.size() >= MostRows)
        Rows.clear();
    const auto row = File.RowAt(offset);
    Rows[row.Begin] = row;
    return row;
}

const TTextLayout::TMeasuredRow&
TTextLayout::Measure(const TParagraph& row, const std::function<bool(const TMeasuredRow&)>& enough) {
    if (Measured.size() >= MostRows && !Measured.contains(row.Begin))
        Measured.clear();
    auto& measured = Measured[row.Begin];
    while (measured.Ends.empty() || (measured.Ends.back() < row.End && !enough(measured))) {
        const auto paragraph = File.ParagraphAt(measured.Ends.empty() ? row.Begin : measured.Ends.back());
        const auto left = measured.Rights.empty() ? 0 : measured.Rights.back();
        measured.Ends.push_back(paragraph.End);
        measured.Rights.push_back(left + WidthOf(paragraph, left));
    }
    return measured;
}

// Laid out once more unless it is at hand, so that measuring leaves the blocks on the screen alone.
qreal TTextLayout::WidthOf(const TParagraph& paragraph, qreal left) {
    if (const auto known = Blocks.find(paragraph.Begin); known != Blocks.end())
        return known->second.Layout.lineAt(0).naturalTextWidth();
    TBlock block;
    static_cast<TParagraph&>(block) = paragraph;
    static_cast<TDecodedText&>(block) = File.Decode(paragraph, Style.Charset);
    LayOut(block, left);
    return block.Layout.lineAt(0).naturalTextWidth();
}

qreal TTextLayout::XOfParagraph(const TParagraph& row, std::size_t begin) {
    if (begin <= row.Begin)
        return 0;
    // Through the paragraph itself, so that a row whose end is asked for is measured whole.
    const auto& measured =
        Measure(row, [begin](const TMeasuredRow& each) { return each.Ends.back() > begin; });
    const auto index = std::ranges::lower_bound(measured.Ends, begin) - measured.Ends.begin();
    return measured.Rights[std::min<std::size_t>(index, measured.Rights.size() - 1)];
}

TTextLayout::TPlace TTextLayout::PlaceAt(const TParagraph& row, qreal x) {
    if (x <= 0 || row.End - row.Begin <= TTextFile::LongLine)
        return {row.Begin, 0};
    const auto& measured = Measure(row, [x](const TMeasuredRow& each) { return each.Rights.back() > x; });
    const auto index = std::min<std::size_t>(
        std::ranges::upper_bound(measured.Rights, x) - measured.Rights.begin(), measured.Rights.size() - 1);
    return index == 0 ? TPlace{row.Begin, 0} : TPlace{measured.Ends[index - 1], measured.Rights[index - 1]};
}

qreal TTextLayout::EstimatedWidth(const TParagraph& row) {
    if (row.End - row.Begin <= TTextFile::LongLine)
        return BlockAt(row.Begin).Layout.lineAt(0).naturalTextWidth();
    const auto found = Measured.find(row.Begin);
    const auto& measured =
        found != Measured.end() ? found->second : Measure(row, [](const TMeasuredRow&) { return true; });
    const auto known = measured.Ends.back();
    const auto right = measured.Rights.back();
    return known >= row.End ? right
                            : right + static_cast<qreal>(row.End - known) * right / (known - row.Begin);
}
