#include "platform/gui/text/TextFile.h"

#include "platform/CodePages.h"
#include "platform/graphics/ZeroedBytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <system_error>
#include <thread>

#include <sys/mman.h>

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

bool AnySet(TBytes16 lanes) {
    std::array<std::uint64_t, 2> halves{};
    std::memcpy(halves.data(), &lanes, sizeof lanes);
    return (halves[0] | halves[1]) != 0;
}

// Gives the number of leading bytes that are their own UTF-8 in any paragraph (printable ASCII, the tab and
// LF, and in the Windows charset every other control but CR too), and copies them unless there is nowhere to.
// Looking and copying are one pass, sixty-four bytes a step while they are all plain.
std::size_t PlainLength(std::string_view bytes, TCharset charset, char* out = nullptr) {
    std::size_t at = 0;
    for (; at + 64 <= bytes.size(); at += 64) {
        const auto* step = bytes.data() + at;
        if (AnySet(NotPlain(Bytes16At(step), charset) | NotPlain(Bytes16At(step + 16), charset) |
                   NotPlain(Bytes16At(step + 32), charset) | NotPlain(Bytes16At(step + 48), charset)))
            break;
        if (out)
            std::memcpy(out + at, step, 64);
    }
    auto end = at;
    for (int first = 16; first == 16 && end + 16 <= bytes.size(); end += first)
        first = FirstSet(NotPlain(Bytes16At(bytes.data() + end), charset));
    while (end < bytes.size() && IsPlain(bytes[end], charset))
        ++end;
    if (out)
        std::memcpy(out + at, bytes.data() + at, end - at);
    return end;
}

std::size_t CopyPlain(std::string_view bytes, TCharset charset, char*& out) {
    const auto length = PlainLength(bytes, charset, out);
    out += length;
    return length;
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

// Room for a text, of which at least the given part will be written. The system clears each fresh page as it
// is first written, which takes longer than filling it, so in large room two more threads have the pages laid
// out ahead of the writing. They only make the pages present, so writing to them at once is safe.
QByteArray RoomForText(std::size_t size, std::size_t written, std::vector<std::jthread>& helpers) {
    // Huge pages only where the text is sure to be, so that no page past it is cleared whole.
    QByteArray room(static_cast<qsizetype>(size), Qt::Uninitialized);
    AdviseHugePages(room.data(), std::min(written, size));
    // Stripes of a huge page each in turn, so that the pages are ready from the start onwards.
    static constexpr std::size_t stripe = 2 << 20;
    constexpr std::size_t least = 32 << 20;
    constexpr std::size_t helpersCount = 2; // more only wait for one another in the system
    const auto into = reinterpret_cast<std::uintptr_t>(room.data()) % stripe;
    const auto first = into == 0 ? 0 : stripe - into;
    const auto length = std::min(written, size);
    if (length < first + least)
        return room;
    auto* const start = room.data() + first;
    const auto total = length - first;
    try {
        for (std::size_t helper = 0; helper < helpersCount; ++helper)
            helpers.emplace_back([start, total, helper] {
                for (auto at = helper * stripe; at < total; at += helpersCount * stripe)
                    madvise(start + at, std::min(stripe, total - at), MADV_POPULATE_WRITE);
            });
    } catch (const std::system_error&) {
        // Without more threads, the pages that are left are laid out as they are written.
    }
    return room;
}

// Gives back the whole pages of room after the text (and its closing zero) that may have been laid out
// ahead. The room stays the text's, and would read as zeros.
void ReleaseRoomAfter(QByteArray& text) {
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    auto* const data = text.data();
    const auto into = reinterpret_cast<std::uintptr_t>(data) % pageSize; // how far the text is into its page
    const auto begin =
        (into + static_cast<std::size_t>(text.size()) + 1 + pageSize - 1) / pageSize * pageSize;
    const auto end = (into + static_cast<std::size_t>(text.capacity())) / pageSize * pageSize;
    if (begin < end)
        madvise(data - into + begin, end - begin, MADV_DONTNEED);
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
    try {
        Memory = QByteArray(static_cast<qsizetype>(size > 0 ? size : roomForUnknownSize), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        throw Exception("Out of memory");
    }
    AdviseHugePages(Memory.data(), static_cast<std::size_t>(Memory.size()));
    const TWritableBytes room(reinterpret_cast<std::uint8_t*>(Memory.data()),
                              static_cast<std::size_t>(Memory.size()));
    Bytes = TextOf(room.first(stream.Read(room)));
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

// After a word if one ends nearby, at a blank or else at a comma or semicolon as in lists of numbers, and
// never inside a UTF-8 character.
std::size_t TTextFile::CutNear(std::size_t offset) const {
    const auto ahead = Bytes.substr(offset, LongWord);
    for (const auto* separators : {" \t", ",;"})
        if (const auto after = ahead.find_first_of(separators); after != std::string_view::npos)
            return offset + after + 1;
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

// Pieces of a megabyte leave time for painting.
constexpr std::size_t TextPiece = 1 << 20;

QByteArray TTextFile::Text(std::size_t from, std::size_t to, TCharset charset,
                           const std::function<void()>& meanwhile) const {
    const auto [begin, end] = AsItIs(from, to, charset, meanwhile);
    const auto leading = static_cast<qsizetype>(end - begin);
    if (end >= to) {
        // Most of the file is shared rather than copied; a smaller part is copied, so that the text never
        // keeps much more than itself once the file is gone.
        if (2 * (end - begin) < Size()) {
            std::vector<std::jthread> helpers;
            auto text = RoomForText(end - begin, end - begin, helpers);
            std::memcpy(text.data(), Bytes.data() + begin, end - begin);
            return text;
        }
        // The bytes of a part are not followed by a zero, which nothing that reads a clipboard looks for.
        QByteArray shared = Memory;
        auto& pointer = shared.data_ptr();
        pointer.setBegin(pointer.data() + begin);
        pointer.size = leading;
        return shared;
    }

    // Room for the most that the bytes can become (and for a character cut at the end), so that the text
    // never moves while it grows. Room that is never written costs nothing, but where the system will not
    // promise that much, the bytes are counted first. Nearly as many bytes as there are are written (only a
    // CR goes), so the pages for that many are laid out ahead, and what is left over goes at the end.
    const auto rest = Bytes.substr(end, to - end);
    std::vector<std::jthread> helpers;
    QByteArray text;
    try {
        text = RoomForText(end - begin + 3 * rest.size() + 3, end - begin + rest.size(), helpers);
    } catch (const std::bad_alloc&) {
        text =
            RoomForText(end - begin + MostUtf8Length(rest, charset) + 3, end - begin + rest.size(), helpers);
    }
    std::memcpy(text.data(), Bytes.data() + begin, end - begin);
    auto* out = text.data() + leading;

    // Runs of plain bytes stand for themselves whatever the paragraph around them means; only the rest is
    // taken paragraph by paragraph.
    for (auto at = end; at < to;) {
        const auto pieceEnd = std::min(to, at + TextPiece);
        while (at < pieceEnd) {
            at += CopyPlain(Bytes.substr(at, pieceEnd - at), charset, out);
            if (at < pieceEnd)
                at = AppendParagraph(out, ParagraphAt(at), at, to, charset);
        }
        if (meanwhile)
            meanwhile();
    }
    text.truncate(out - text.data());
    ReleaseRoomAfter(text);
    return text;
}

// Valid UTF-8 in the Windows charset, or plain bytes in any, and no CR, stands for itself.
std::pair<std::size_t, std::size_t> TTextFile::AsItIs(std::size_t from, std::size_t to, TCharset charset,
                                                      const std::function<void()>& meanwhile) const {
    // What a paragraph means depends on all its bytes, so those of the paragraphs at either end are looked at
    // whole. Where the bytes are valid UTF-8 throughout, so is each paragraph: none is cut inside a
    // character.
    const bool utf8 = charset == TCharset::Windows;
    const auto first = utf8 && from < to ? ParagraphAt(from).Begin : from;
    const auto last = utf8 && from < to ? std::max(to, ParagraphAt(to - 1).End) : to;
    // A character that is cut belongs to the side where it begins.
    const auto wholeFrom = [&] {
        auto begin = from;
        while (utf8 && begin < last && ContinuesCharacter(Bytes[begin]))
            ++begin;
        return begin;
    };
    // The paragraphs before the one that is not as it is, and none of the selection if that is the first.
    const auto endBefore = [&](std::size_t at) -> std::pair<std::size_t, std::size_t> {
        const auto begin = utf8 ? ParagraphAt(at).Begin : at;
        if (begin <= from)
            return {from, from};
        return {wholeFrom(), begin};
    };
    for (auto at = first; at < last;) {
        const auto end = std::min(last, at + TextPiece);
        while (at < end) {
            at += PlainLength(Bytes.substr(at, end - at), charset);
            if (at == end)
                break;
            if (!utf8 || Bytes[at] == '\r')
                return endBefore(at);
            const auto [character, length] = DecodeUtf8(Bytes.substr(at, last - at));
            if (!character)
                return endBefore(at);
            at += length;
        }
        if (meanwhile)
            meanwhile();
    }

    from = wholeFrom();
    while (utf8 && to < last && ContinuesCharacter(Bytes[to]))
        ++to;
    return {from, std::max(from, to)};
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
