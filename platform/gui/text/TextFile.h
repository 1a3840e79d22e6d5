// The bytes of a file as paragraphs of text. There is no index of lines: the paragraph around any offset is
// found by looking a short way to either side, so a huge file costs no more than reading it.
#pragma once

#include "platform/Streams.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

enum class TCharset {
    Windows, // UTF-8 in a paragraph where that is valid, else Windows-1252
    Dos      // every byte as its glyph in code page 437
};

// A line, or a piece of one that is too long to be laid out at once.
struct TParagraph {
    std::size_t Begin = 0;
    std::size_t End = 0;  // before the CR, LF or CRLF
    std::size_t Next = 0; // after it
};

struct TDecodedText {
    QString Text;
    std::vector<std::size_t> Offsets; // in the file, of each unit of Text and of its end

    // The first unit at or after the offset, or else the end.
    int IndexOf(std::size_t offset) const;
};

class TTextFile {
public:
    // A line up to this many bytes is always one paragraph; longer ones are cut about this often.
    static constexpr std::size_t LongLine = 4096;
    // The same for the rows that the text shows when it is not wrapped: measuring where a row's text lies
    // takes laying it out, so that much is the most that a jump sideways costs.
    static constexpr std::size_t LongestRow = 256 << 10;

    TTextFile() = default;
    // Takes a copy, so whatever happens to the file afterwards does no harm.
    explicit TTextFile(TStream& stream);

    std::size_t Size() const { return Bytes.size(); }

    // The offset may be Size(): after a final line break there is an empty paragraph.
    TParagraph ParagraphAt(std::size_t offset) const;
    // The paragraphs of a line, up to the longest row. Its cuts are cuts between paragraphs.
    TParagraph RowAt(std::size_t offset) const;
    TDecodedText Decode(const TParagraph& paragraph, TCharset charset) const;
    // The text between two offsets as UTF-8, with LF for every line break. A whole file takes a while, so
    // it calls the function now and then.
    QByteArray Text(std::size_t from, std::size_t to, TCharset charset,
                    const std::function<void()>& meanwhile = {}) const;

private:
    // The selection's bytes that are already their text, each character whole: all of them, or those of the
    // paragraphs before the first that is not. Most text is, and then a copy costs no more than one look.
    std::pair<std::size_t, std::size_t> AsItIs(std::size_t from, std::size_t to, TCharset charset,
                                               const std::function<void()>& meanwhile) const;
    // Gives the offset where it ended.
    std::size_t AppendParagraph(char*& out, const TParagraph& paragraph, std::size_t from, std::size_t to,
                                TCharset charset) const;
    TParagraph PieceAt(std::size_t offset, std::size_t grid) const;
    TParagraph LineNear(std::size_t offset, std::size_t reach) const;
    std::size_t CutNear(std::size_t offset) const;

    QByteArray Memory; // a text as large as the file may share it rather than take a copy
    std::string_view Bytes;
};
