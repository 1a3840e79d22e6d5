// Explode: method 6, "imploded", of old DOS archives. LZ77 over a window of 4 or 8 KB, whose distances,
// lengths and, with flag bit 2, literals go through prefix codes that are sent as runs of code lengths, every
// code bit inverted. One flag bit a turn tells a literal from a match; having no end mark, the loop stops at
// the uncompressed size.

#include "zip/codecs/DecodeTable.h"
#include "zip/codecs/Decoders.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::uint16_t LargeWindowFlag = 2, LiteralTreeFlag = 4;
constexpr unsigned LongLengthSymbol = 63;

// Sent as runs, one to a byte: the count less one above, the length less one below.
template <std::size_t Symbols>
std::array<std::uint8_t, Symbols> ReadCodeLengths(TBitReader& input) {
    std::array<std::uint8_t, Symbols> lengths{};
    std::size_t filled = 0;
    for (auto runs = input.TakeBits(8) + 1; runs > 0; --runs) {
        const auto length = input.TakeBits(4) + 1;
        const auto count = input.TakeBits(4) + 1;
        if (filled + count > Symbols)
            throw EBadData();
        std::fill_n(&lengths[filled], count, length);
        filled += count;
    }
    if (filled < Symbols)
        throw EBadData();
    return lengths;
}

template <std::size_t Symbols>
class TTree {
public:
    explicit TTree(TBitReader& input) : Table(ReadCodeLengths<Symbols>(input), Literals<Symbols>()) {}

    // Every symbol has a code, so the tree is complete and no look-up can fail.
    unsigned Decode(TBitReader& input) const {
        input.RefillBits();
        return Table.template Decode<true>(input).Value;
    }

private:
    TDecodeTable<Symbols, 9> Table;
};

} // namespace

void Explode(TBitReader input, TOutputWindow output, std::uint32_t size, std::uint16_t flags) {
    std::optional<TTree<256>> literals;
    if (flags & LiteralTreeFlag)
        literals.emplace(input);
    const TTree<64> lengths(input);
    const TTree<64> distances(input);
    const unsigned shortestMatch = literals ? 3 : 2;
    const unsigned lowBits = flags & LargeWindowFlag ? 7 : 6;

    for (std::int64_t left = size; left > 0;) {
        output.MakeRoom();
        if (input.TakeBits(1) == 1) {
            output.PutOutByte(literals ? literals->Decode(input) : input.TakeBits(8));
            --left;
            continue;
        }
        const auto low = input.TakeBits(lowBits);
        const auto distance = 1 + (distances.Decode(input) << lowBits | low);
        const auto symbol = lengths.Decode(input);
        const auto length = shortestMatch + symbol + (symbol == LongLengthSymbol ? input.TakeBits(8) : 0);
        output.CopyMatch(distance, length);
        left -= length;
    }
    output.FlushWindow();
}
