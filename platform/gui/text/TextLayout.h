// A text file as rows on the screen. Only the paragraphs that are asked for are ever laid out.
#pragma once

#include "platform/gui/text/TextFile.h"

#include <QTextLayout>

#include <functional>
#include <map>
#include <vector>

class QPalette;

// Offsets in the file, From <= To.
struct TTextRange {
    std::size_t From = 0;
    std::size_t To = 0;
};

struct TTextStyle {
    QFont Font;
    TCharset Charset = TCharset::Windows;
    bool WholePixels = false; // on a coarse screen, boxes and blocks join cleanly in no other way
    std::optional<int> WrapWidth;

    bool operator==(const TTextStyle&) const = default;
};

// A row is named by any offset within it; every function that gives a row gives its first offset. Wrapped,
// a paragraph takes as many rows as it needs; unwrapped, a row is a line (see TTextFile::RowAt), whose
// paragraphs lie side by side, and whose width is measured only as far as it is looked at.
class TTextLayout {
public:
    // Frees the previous file first, so a failure leaves the text empty.
    void Load(TStream& stream);
    void SetStyle(const TTextStyle& style);

    std::size_t Size() const { return File.Size(); }
    // As UTF-8.
    QByteArray Text(TTextRange range, const std::function<void()>& meanwhile = {}) const {
        return File.Text(range.From, range.To, Style.Charset, meanwhile);
    }
    int RowHeight() const { return Ascent + Descent; }

    // So many rows further down, or up when negative, but not beyond the first or the last.
    std::size_t Row(std::size_t offset, int rowsDown = 0);
    // The offset after the row's last character.
    std::size_t RowEnd(std::size_t row);
    // The width of the widest among so many rows. Where an unwrapped row has not been measured to its end,
    // the rest is taken to be as wide a byte as the part that has.
    int Width(std::size_t firstRow, int rows);

    int XOf(std::size_t offset);
    std::size_t OffsetAt(std::size_t row, int x);
    std::size_t NextCharacter(std::size_t offset);
    std::size_t PreviousCharacter(std::size_t offset);
    TTextRange WordAt(std::size_t offset);

    // Fills the area with rows, the first with its top left corner at the origin.
    void Paint(QPainter& painter, const QRect& area, QPoint origin, std::size_t firstRow,
               TTextRange selection, const QPalette& palette);

private:
    struct TBlock : TParagraph, TDecodedText {
        QTextLayout Layout;

        QTextLine LineAt(std::size_t offset) const { return Layout.lineForTextPosition(IndexOf(offset)); }
    };

    // Of an unwrapped row, the offsets after its paragraphs, and the x after each, as far as measured.
    struct TMeasuredRow {
        std::vector<std::size_t> Ends;
        std::vector<qreal> Rights;
    };
    // A paragraph of an unwrapped row, and the x where it begins.
    struct TPlace {
        std::size_t Begin;
        qreal X;
    };

    bool Wraps() const { return Style.WrapWidth.has_value(); }

    // The reference holds until the next call.
    const TBlock& BlockAt(std::size_t offset);
    // Left is where the paragraph begins on its unwrapped row.
    void LayOut(TBlock& block, qreal left) const;
    void Draw(QPainter& painter, const TBlock& block, QPointF origin, const QRect& area, TTextRange selection,
              const QPalette& palette) const;
    void PaintWrapped(QPainter& painter, const QRect& area, QPoint origin, std::size_t firstRow,
                      TTextRange selection, const QPalette& palette);

    TParagraph RowAt(std::size_t offset);
    // Measures the row's paragraphs from its start on, until there are enough or the row ends.
    const TMeasuredRow& Measure(const TParagraph& row,
                                const std::function<bool(const TMeasuredRow&)>& enough);
    qreal WidthOf(const TParagraph& paragraph, qreal left);
    qreal XOfParagraph(const TParagraph& row, std::size_t begin);
    // The paragraph that lies under the x, or the last one.
    TPlace PlaceAt(const TParagraph& row, qreal x);
    qreal EstimatedWidth(const TParagraph& row);

    TTextFile File;
    TTextStyle Style;
    int Ascent = 1;
    int Descent = 0;
    std::map<std::size_t, TBlock> Blocks;         // the recently used ones, by their first offset
    std::map<std::size_t, TParagraph> Rows;       // the same for unwrapped rows
    std::map<std::size_t, TMeasuredRow> Measured; // unwrapped rows of more than one paragraph
};
