#include "platform/gui/text/TextFile.h"

#include "platform/CodePages.h"

#include <algorithm>

namespace {

// How far a cut may move on to spare a word.
constexpr std::size_t LongWord = 64;

// What a PC's screen shows for the bytes below the blank. The tab stays a tab.
constexpr std::u16string_view DosControlGlyphs = u" ☺☻♥♦♣♠•◘\t◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
static_assert(DosControlGlyphs.size() == ' ');

char16_t DosGlyph(unsigned char byte) {
    return byte < ' ' ? DosControlGlyphs[byte] : byte == 0x7F ? u'⌂' : OemCharacter(byte);
}

bool IsLineBreak(char byte) {
    return byte == '\n' || byte == '\r';
}

bool ContinuesCharacter(char byte) {
    return (byte & 0xC0) == 0x80;
}

std::uint64_t InstalledMemory() {
    return static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

} // namespace

TTextFile::TTextFile(TStream& stream) {
    // The files of /proc claim to be empty. Room that stays unused costs nothing.
    constexpr std::uint64_t roomForUnknownSize = 64 << 20;
    const auto size = stream.Size();
    // The system would promise the memory, and then kill some program to find it.
    if (size > InstalledMemory() / 2)
        throw Exception("Out of memory");
    Memory = TZeroedBytes(size > 0 ? size : roomForUnknownSize);
    Bytes = TextOf(Memory.Bytes().first(stream.Read(Memory.Bytes())));
}

TParagraph TTextFile::ParagraphAt(std::size_t offset) const {
    // The cuts follow a grid over the whole file, so they are the same from wherever a line is entered.
    const auto line = LineNear(offset);
    auto paragraph = line;
    for (auto mark = (line.Begin / LongLine + 2) * LongLine; mark + LongWord < line.End; mark += LongLine) {
        const auto cut = CutNear(mark);
        if (cut > offset)
            return {paragraph.Begin, cut, cut};
        paragraph.Begin = cut;
    }
    return paragraph;
}

// The line around the offset, or as much of it as is sure to hold a cut on either side.
TParagraph TTextFile::LineNear(std::size_t offset) const {
    constexpr auto reach = 4 * LongLine;
    if (offset > 0 && Bytes.substr(offset - 1, 2) == "\r\n")
        --offset;
    auto begin = offset;
    while (begin > 0 && offset - begin < reach && !IsLineBreak(Bytes[begin - 1]))
        --begin;
    auto end = offset;
    while (end < Size() && end - offset < reach && !IsLineBreak(Bytes[end]))
        ++end;
    return {begin, end, std::min(end + (Bytes.substr(end, 2) == "\r\n" ? 2 : 1), Size())};
}

// After a word if one ends nearby, and never inside a UTF-8 character.
std::size_t TTextFile::CutNear(std::size_t offset) const {
    const auto ahead = Bytes.substr(offset, LongWord);
    if (const auto blank = ahead.find(' '); blank != std::string_view::npos)
        return offset + blank + 1;
    return offset + (std::ranges::find_if_not(ahead, ContinuesCharacter) - ahead.begin());
}

TDecodedText TTextFile::Decode(const TParagraph& paragraph, TCharset charset) const {
    const auto bytes = Bytes.substr(paragraph.Begin, paragraph.End - paragraph.Begin);
    const bool utf8 = charset == TCharset::Windows && IsValidUtf8(bytes);
    const auto characterOf = charset == TCharset::Dos ? DosGlyph : Windows1252Character;

    TDecodedText decoded;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto [character, length] =
            utf8 ? DecodeUtf8(bytes.substr(at)) : TDecodedCharacter{characterOf(bytes[at]), 1};
        for (const char16_t unit : QChar::fromUcs4(character.value_or(0))) {
            decoded.Text += QChar(unit);
            decoded.Offsets.push_back(paragraph.Begin + at);
        }
        at += length;
    }
    decoded.Offsets.push_back(paragraph.End);
    return decoded;
}

QString TTextFile::Text(std::size_t from, std::size_t to, TCharset charset) const {
    QString text;
    while (from < to) {
        const auto paragraph = ParagraphAt(from);
        const auto decoded = Decode(paragraph, charset);
        const int first = decoded.IndexOf(from);
        text += QStringView(decoded.Text).sliced(first, decoded.IndexOf(to) - first);
        if (to > paragraph.End && paragraph.Next > paragraph.End)
            text += '\n';
        from = paragraph.Next;
    }
    return text;
}

int TDecodedText::IndexOf(std::size_t offset) const {
    return static_cast<int>(std::lower_bound(Offsets.begin(), Offsets.end() - 1, offset) - Offsets.begin());
}
