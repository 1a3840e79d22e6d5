#include "platform/gui/text/TextFile.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// How far a cut may move on to spare a word.
constexpr std::size_t LongWord = 64;

// What a PC's screen shows for the bytes below the blank. The tab stays a tab.
constexpr std::u16string_view DosControlGlyphs = u" ☺☻♥♦♣♠•◘\t◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
static_assert(DosControlGlyphs.size() == ' ');

char16_t DosGlyph(unsigned char byte) {
    return byte < ' ' ? DosControlGlyphs[byte] : byte == 0x7F ? u'⌂' : OemCharacter(byte);
}

// Where the first CR or LF is, or the end. The library's search takes many bytes a step.
std::size_t FirstBreak(std::string_view bytes) {
    if (bytes.empty()) // the bytes of an empty file are nowhere
        return 0;
    const auto* lf = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
    const auto before = lf ? static_cast<std::size_t>(lf - bytes.data()) : bytes.size();
    const auto* cr = static_cast<const char*>(std::memchr(bytes.data(), '\r', before));
    return cr ? cr - bytes.data() : before;
}

// Where the text after the last CR or LF begins, or 0.
std::size_t AfterLastBreak(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    const auto* lf = static_cast<const char*>(memrchr(bytes.data(), '\n', bytes.size()));
    const auto after = lf ? static_cast<std::size_t>(lf - bytes.data()) + 1 : 0;
    const auto* cr = static_cast<const char*>(memrchr(bytes.data() + after, '\r', bytes.size() - after));
    return cr ? cr - bytes.data() + 1 : after;
}

bool ContinuesCharacter(char byte) {
    return (byte & 0xC0) == 0x80;
}

using TUtf8Table = std::array<std::string, 256>;

TUtf8Table MakeUtf8Table(char16_t (*characterOf)(unsigned char)) {
    TUtf8Table table;
    for (int byte = 0; byte < 256; ++byte)
        AppendUtf8(table[byte], characterOf(static_cast<unsigned char>(byte)));
    return table;
}

// What each byte is in UTF-8, in the code page of the function.
template <char16_t (*CharacterOf)(unsigned char)>
const TUtf8Table& Utf8Table() {
    static const auto table = MakeUtf8Table(CharacterOf);
    return table;
}

bool IsPlain(unsigned char byte, TCharset charset) {
    return byte < 0x80 && byte != '\r' &&
           (charset == TCharset::Windows || (byte >= ' ' && byte != 0x7F) || byte == '\t' || byte == '\n');
}

// Sixteen bytes, which the compiler takes in one step where the processor can.
using TBytes16 = unsigned char __attribute__((vector_size(16)));

TBytes16 Bytes16At(const char* bytes) {
    TBytes16 vector;
    std::memcpy(&vector, bytes, sizeof vector);
    return vector;
}

// All ones in the lanes whose bytes are not plain.
TBytes16 NotPlain(TBytes16 bytes, TCharset charset) {
    if (charset == TCharset::Windows)
        return reinterpret_cast<TBytes16>((bytes >= 0x80) | (bytes == '\r'));
    return reinterpret_cast<TBytes16>(((bytes < ' ') & (bytes != '\t') & (bytes != '\n')) | (bytes >= 0x7F));
}

// The first lane that is set, or 16.
int FirstSet(TBytes16 lanes) {
    std::array<std::uint64_t, 2> halves{};
    std::memcpy(halves.data(), &lanes, sizeof lanes);
    if (halves[0] != 0)
        return std::countr_zero(halves[0]) / 8;
    return halves[1] != 0 ? 8 + std::countr_zero(halves[1]) / 8 : 16;
}

// Copies the leading bytes that are their own UTF-8 in any paragraph (printable ASCII, the tab and LF, and in
// the Windows charset every other control but CR too) and gives their number. Looking and copying are one
// pass, sixteen bytes a step.
std::size_t CopyPlain(std::string_view bytes, TCharset charset, char*& out) {
    std::size_t at = 0;
    for (; at + 16 <= bytes.size(); at += 16, out += 16) {
        const auto vector = Bytes16At(bytes.data() + at);
        if (const int first = FirstSet(NotPlain(vector, charset)); first < 16) {
            std::memcpy(out, bytes.data() + at, first);
            out += first;
            return at + first;
        }
        std::memcpy(out, &vector, sizeof vector);
    }
    for (; at < bytes.size() && IsPlain(bytes[at], charset); ++at)
        *out++ = bytes[at];
    return at;
}

// A byte that is not plain takes up to three in UTF-8. They are counted in the lanes of a vector, which are
// added up before any can overflow.
std::size_t MostUtf8Length(std::string_view bytes, TCharset charset) {
    std::size_t growing = 0;
    std::size_t at = 0;
    while (at + 16 <= bytes.size()) {
        TBytes16 lanes{};
        for (const auto end = std::min(bytes.size() - 15, at + 16 * 255); at < end; at += 16)
            lanes -= NotPlain(Bytes16At(bytes.data() + at), charset);
        for (int lane = 0; lane < 16; ++lane)
            growing += lanes[lane];
    }
    for (; at < bytes.size(); ++at)
        growing += IsPlain(bytes[at], charset) ? 0 : 1;
    return bytes.size() + 2 * growing;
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
    return PieceAt(offset, LongLine);
}

TParagraph TTextFile::RowAt(std::size_t offset) const {
    return PieceAt(offset, LongestRow);
}

// The cuts follow a grid over the whole file, so they are the same from wherever a line is entered. Every
// mark of a coarser grid is one of a finer one, so each row is made of whole paragraphs.
TParagraph TTextFile::PieceAt(std::size_t offset, std::size_t grid) const {
    const auto line = LineNear(offset, 4 * grid);
    auto piece = line;
    for (auto mark = (line.Begin / grid + 2) * grid; mark + LongWord < line.End; mark += grid) {
        const auto cut = CutNear(mark);
        if (cut > offset)
            return {piece.Begin, cut, cut};
        piece.Begin = cut;
    }
    return piece;
}

// The line around the offset, or as much of it as is sure to hold a cut on either side.
TParagraph TTextFile::LineNear(std::size_t offset, std::size_t reach) const {
    if (offset > 0 && Bytes.substr(offset - 1, 2) == "\r\n")
        --offset;
    const auto first = offset - std::min(offset, reach);
    const auto begin = first + AfterLastBreak(Bytes.substr(first, offset - first));
    const auto end = offset + FirstBreak(Bytes.substr(offset, reach));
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

QByteArray TTextFile::Text(std::size_t from, std::size_t to, TCharset charset,
                           const std::function<void()>& meanwhile) const {
    // Room for the most that the bytes can become (and for a character cut at the end), so that the text
    // never moves while it grows. Room that is never written costs nothing.
    QByteArray text(static_cast<qsizetype>(MostUtf8Length(Bytes.substr(from, to - from), charset) + 3),
                    Qt::Uninitialized);
    AdviseHugePages(text.data(), static_cast<std::size_t>(text.size()));
    auto* out = text.data();

    // Runs of plain bytes stand for themselves whatever the paragraph around them means; only the rest is
    // taken paragraph by paragraph. Pieces of a megabyte leave time for painting.
    constexpr std::size_t piece = 1 << 20;
    for (auto at = from; at < to;) {
        const auto end = std::min(to, at + piece);
        while (at < end) {
            at += CopyPlain(Bytes.substr(at, end - at), charset, out);
            if (at < end)
                at = AppendParagraph(out, ParagraphAt(at), at, to, charset);
        }
        if (meanwhile)
            meanwhile();
    }
    text.truncate(out - text.data());
    return text;
}

std::size_t TTextFile::AppendParagraph(char*& out, const TParagraph& paragraph, std::size_t from,
                                       std::size_t to, TCharset charset) const {
    const auto append = [&out](const char* bytes, std::size_t count) {
        std::memcpy(out, bytes, count);
        out += count;
    };
    const auto whole = Bytes.substr(paragraph.Begin, paragraph.End - paragraph.Begin);
    auto begin = std::min(std::max(from, paragraph.Begin), paragraph.End);
    auto end = std::max(std::min(to, paragraph.End), begin);
    if (charset == TCharset::Windows && IsValidUtf8(whole)) {
        // A character that is cut belongs to the side where it begins.
        while (begin < end && ContinuesCharacter(Bytes[begin]))
            ++begin;
        while (end < paragraph.End && ContinuesCharacter(Bytes[end]))
            ++end;
        append(Bytes.data() + begin, end - begin);
    } else {
        const auto& table =
            charset == TCharset::Dos ? Utf8Table<DosGlyph>() : Utf8Table<Windows1252Character>();
        for (const unsigned char byte : Bytes.substr(begin, end - begin))
            append(table[byte].data(), table[byte].size());
    }
    if (to > paragraph.End && paragraph.Next > paragraph.End)
        *out++ = '\n';
    return std::min(to, std::max(paragraph.Next, from + 1));
}

int TDecodedText::IndexOf(std::size_t offset) const {
    return static_cast<int>(std::lower_bound(Offsets.begin(), Offsets.end() - 1, offset) - Offsets.begin());
}
