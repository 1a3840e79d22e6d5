// A text file as rows on the screen. Only the paragraphs that are asked for are ever laid out.
#pragma once

#include "platform/gui/text/TextFile.h"

#include <QTextLayout>

#include <map>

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

// A row is named by any offset within it; every function that gives a row gives its first offset.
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
    // The width of the widest among so many rows.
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

    // The reference holds until the next call.
    const TBlock& BlockAt(std::size_t offset);
    void LayOut(TBlock& block) const;

    TTextFile File;
    TTextStyle Style;
    int Ascent = 1;
    int Descent = 0;
    std::map<std::size_t, TBlock> Blocks; // the recently used ones, by their first offset
};
