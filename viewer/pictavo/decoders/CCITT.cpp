#include "viewer/pictavo/decoders/CCITT.h"

#include <array>

namespace {

using TBits = TBitReader<std::endian::big>;

// Tables 1 to 3 of T.4, in the order of their runs: 0 to 63, then 64 to 1728 in steps of 64, and for both
// colours 1792 to 2560.
constexpr std::string_view WhiteCodes =
    "00110101 000111 0111 1000 1011 1100 1110 1111 10011 10100 00111 01000 001000 000011 110100 110101 "
    "101010 101011 0100111 0001100 0001000 0010111 0000011 0000100 0101000 0101011 0010011 0100100 0011000 "
    "00000010 00000011 00011010 00011011 00010010 00010011 00010100 00010101 00010110 00010111 00101000 "
    "00101001 00101010 00101011 00101100 00101101 00000100 00000101 00001010 00001011 01010010 01010011 "
    "01010100 01010101 00100100 00100101 01011000 01011001 01011010 01011011 01001010 01001011 00110010 "
    "00110011 00110100 "
    "11011 10010 010111 0110111 00110110 00110111 01100100 01100101 01101000 01100111 011001100 011001101 "
    "011010010 011010011 011010100 011010101 011010110 011010111 011011000 011011001 011011010 011011011 "
    "010011000 010011001 010011010 011000 010011011 ";
constexpr std::string_view BlackCodes =
    "0000110111 010 11 10 011 0011 0010 00011 000101 000100 0000100 0000101 0000111 00000100 00000111 "
    "000011000 0000010111 0000011000 0000001000 00001100111 00001101000 00001101100 00000110111 "
    "00000101000 00000010111 00000011000 000011001010 000011001011 000011001100 000011001101 000001101000 "
    "000001101001 000001101010 000001101011 000011010010 000011010011 000011010100 000011010101 "
    "000011010110 000011010111 000001101100 000001101101 000011011010 000011011011 000001010100 "
    "000001010101 000001010110 000001010111 000001100100 000001100101 000001010010 000001010011 "
    "000000100100 000000110111 000000111000 000000100111 000000101000 000001011000 000001011001 "
    "000000101011 000000101100 000001011010 000001100110 000001100111 "
    "0000001111 000011001000 000011001001 000001011011 000000110011 000000110100 000000110101 "
    "0000001101100 0000001101101 0000001001010 0000001001011 0000001001100 0000001001101 0000001110010 "
    "0000001110011 0000001110100 0000001110101 0000001110110 0000001110111 0000001010010 0000001010011 "
    "0000001010100 0000001010101 0000001011010 0000001011011 0000001100100 0000001100101 ";
constexpr std::string_view ExtendedCodes =
    "00000001000 00000001100 00000001101 000000010010 000000010011 000000010100 000000010101 000000010110 "
    "000000010111 000000011100 000000011101 000000011110 000000011111 ";

constexpr unsigned LongestCode = 13;
constexpr unsigned MakeUpStep = 64; // a run of this or more is followed by another code of its colour
constexpr unsigned EOLZeros = 11;

// A length of 0 marks what is no run: eight zeros, which begin an end-of-line code or are damage.
struct TCode {
    std::uint16_t Run : 12;
    std::uint16_t Length : 4;
};

// The code that begins with any LongestCode bits, so that one look replaces the walk down a tree.
using TCodeTable = std::array<TCode, 1 << LongestCode>;

constexpr TCodeTable BuildCodeTable(std::string_view ownCodes) {
    TCodeTable table{};
    std::uint16_t run = 0;
    std::uint16_t length = 0;
    unsigned code = 0;
    for (const auto codes : {ownCodes, ExtendedCodes})
        for (const char digit : codes) {
            if (digit != ' ') {
                code = code << 1 | (digit == '1');
                ++length;
                continue;
            }
            const unsigned spareBits = LongestCode - length;
            std::fill_n(table.begin() + (code << spareBits), 1 << spareBits, TCode{run, length});
            run += run < MakeUpStep ? 1 : MakeUpStep;
            code = length = 0;
        }
    return table;
}

constexpr TCodeTable WhiteTable = BuildCodeTable(WhiteCodes);
constexpr TCodeTable BlackTable = BuildCodeTable(BlackCodes);

// Adds the next run to the position. False, in front of the offending bits, when there is no run.
inline bool DecodeRun(TBits& bits, const TCodeTable& table, std::size_t& position) {
    for (;;) {
        const auto code = table[bits.Peek(LongestCode)];
        if (code.Length == 0 || !bits.Holds(code.Length))
            return false;
        bits.Skip(code.Length);
        position += code.Run;
        if (code.Run < MakeUpStep)
            return true;
    }
}

// Blackens the pixels from `start` up to, but without, `end`.
inline void WriteRun(TWritableBytes row, std::size_t start, std::size_t end) {
    if (start >= end)
        return;
    const auto first = start / 8;
    const auto last = (end - 1) / 8;
    const unsigned head = 0xFF >> start % 8;
    const unsigned tail = 0xFF80 >> (end - 1) % 8;
    // Most runs are short, and whether one crosses a byte is too random to branch on.
    row[last] |= tail & (first == last ? head : 0xFF);
    row[first] |= head & (first == last ? tail : 0xFF);
    if (last > first + 1)
        std::ranges::fill(row.subspan(first + 1, last - first - 1), 0xFF);
}

// Decodes runs, white first, until the row is complete or something else comes. Says where it stopped.
std::size_t DecodeRuns(TBits& source, TWritableBytes row, std::size_t position, std::size_t width) {
    auto bits = source; // a copy stays in registers, though bytes are written
    while (DecodeRun(bits, WhiteTable, position) && position < width) {
        const auto start = position;
        const bool complete = DecodeRun(bits, BlackTable, position);
        WriteRun(row, start, std::min(position, width));
        if (!complete || position >= width)
            break;
    }
    source = bits;
    return position;
}

// Goes past the next 1 bit, and says how many zeros stood before it.
std::size_t SkipZeros(TBits& bits) {
    std::size_t zeros = 0;
    for (; bits.Holds(1) && bits.Peek(32) == 0; zeros += 32)
        bits.Skip(32);
    const int rest = std::countl_zero(bits.Peek(32));
    bits.Skip(rest + 1);
    return zeros + rest;
}

void SkipToLineStart(TBits& bits) {
    while (bits.Holds(1) && SkipZeros(bits) < EOLZeros) {
    }
}

} // namespace

TDecoded TCCITTDecoder::Decode(TBytes source, TWritableBytes dest) {
    const auto rowBytes = (RowWidth + 7) / 8;
    TBits bits(source);
    std::size_t written = 0;
    for (; bits.Holds(1) && written + rowBytes <= dest.size(); written += rowBytes) {
        const auto row = dest.subspan(written, rowBytes);
        std::ranges::fill(row, 0);
        DecodeRow(bits, row);
    }
    return {bits.BytesUsed(), written};
}

void TCCITTFax3Decoder::DecodeRow(TBits& bits, TWritableBytes row) const {
    SkipToLineStart(bits);
    DecodeRuns(bits, row, 0, RowWidth);
}

void TCCITTMHDecoder::DecodeRow(TBits& bits, TWritableBytes row) const {
    // With nothing to find the next row by, damage is passed over.
    for (std::size_t position = 0; bits.Holds(1); SkipZeros(bits)) {
        position = DecodeRuns(bits, row, position, RowWidth);
        if (position >= RowWidth)
            break;
    }
    bits.AlignTo(WordAligned ? 16 : 8);
}
