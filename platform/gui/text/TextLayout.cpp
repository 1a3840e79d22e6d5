#include "platform/gui/text/TextLayout.h"

#include <QPainter>
#include <QPalette>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {

constexpr int TabColumns = 8;
constexpr std::size_t MostBlocks = 400; // a few screenfuls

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

// A small box after the last character.
QRect LineBreakMark(const QTextLayout& layout) {
    const auto text = layout.lineAt(layout.lineCount() - 1).naturalTextRect();
    return QRectF(std::max(text.right() - 1, 0.0), text.top(), text.height() / 3, text.height())
        .toAlignedRect();
}

} // namespace

void TTextLayout::Load(TStream& stream) {
    Blocks.clear();
    File = {};
    File = TTextFile(stream);
}

void TTextLayout::SetStyle(const TTextStyle& style) {
    if (style == Style)
        return;
    Style = style;
    Blocks.clear();
    // Box-drawing glyphs are exactly as tall as the font, so rounding up would leave gaps between rows.
    const QFontMetricsF metrics(Style.Font);
    const auto height =
        Style.Charset == TCharset::Dos ? std::floor(metrics.height()) : std::ceil(metrics.lineSpacing());
    Ascent = qRound(metrics.ascent());
    Descent = static_cast<int>(height) - Ascent;
}

const TTextLayout::TBlock& TTextLayout::BlockAt(std::size_t offset) {
    if (auto after = Blocks.upper_bound(offset); after != Blocks.begin())
        if (const auto& block = std::prev(after)->second; offset < block.Next || block.End == Size())
            return block;

    if (Blocks.size() >= MostBlocks)
        Blocks.clear();
    const auto paragraph = File.ParagraphAt(offset);
    auto& block = Blocks[paragraph.Begin];
    static_cast<TParagraph&>(block) = paragraph;
    static_cast<TDecodedText&>(block) = File.Decode(paragraph, Style.Charset);
    LayOut(block);
    return block;
}

void TTextLayout::LayOut(TBlock& block) const {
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
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (auto line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(Style.WrapWidth.value_or(0));
        // Rows keep their baseline and height, whatever other fonts they borrow glyphs from.
        line.setPosition({0, line.lineNumber() * RowHeight() + Ascent - line.ascent()});
    }
    layout.endLayout();
}

std::size_t TTextLayout::Row(std::size_t offset, int rowsDown) {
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
    const auto& block = BlockAt(row);
    const auto line = block.LineAt(row);
    return block.Offsets[line.textStart() + line.textLength()];
}

int TTextLayout::Width(std::size_t firstRow, int rows) {
    qreal width = 0;
    for (auto row = firstRow; rows > 0; --rows, row = Row(row, 1))
        width = std::max(width, BlockAt(row).LineAt(row).naturalTextWidth());
    return qCeil(width);
}

int TTextLayout::XOf(std::size_t offset) {
    const auto& block = BlockAt(offset);
    return qRound(block.LineAt(offset).cursorToX(block.IndexOf(offset)));
}

std::size_t TTextLayout::OffsetAt(std::size_t row, int x) {
    const auto& block = BlockAt(row);
    return block.Offsets[block.LineAt(row).xToCursor(x)];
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
    QTextCharFormat highlight;
    highlight.setBackground(palette.highlight());
    highlight.setForeground(palette.highlightedText());
    painter.setPen(palette.text().color());

    const auto* block = &BlockAt(firstRow);
    origin.ry() -= block->LineAt(firstRow).lineNumber() * RowHeight();
    while (true) {
        QList<QTextLayout::FormatRange> selected;
        if (selection.From < std::min(selection.To, block->Next) && selection.To > block->Begin) {
            const int from = block->IndexOf(selection.From);
            selected.append({from, block->IndexOf(selection.To) - from, highlight});
            if (selection.To > block->End && block->Next > block->End)
                painter.fillRect(LineBreakMark(block->Layout).translated(origin), palette.highlight());
        }
        block->Layout.draw(&painter, origin, selected, area);
        origin.ry() += block->Layout.lineCount() * RowHeight();
        if (origin.y() > area.bottom() || block->End == Size())
            break;
        block = &BlockAt(block->Next);
    }
}
