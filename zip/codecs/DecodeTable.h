// Decodes a prefix code with one look-up, and a second one for the rare long codes.
#pragma once

#include "zip/codecs/BitReader.h"
#include "zip/codecs/CanonicalCode.h"

// What a code stands for.
struct TDecoded {
    // Up to 13, the kind is the number of extra bits, which are to be added to the value.
    static constexpr std::uint8_t MostExtraBits = 13, EndOfBlock = 15, Literal = 16, Link = 17, Invalid = 99;

    std::uint16_t Value;
    std::uint8_t Kind;
    std::uint8_t Bits; // the length of the code; for a link, the width of the table that it leads to
};

// Raises EBadData unless the code is complete, empty, or a single one of one bit.
void BuildDecodeTables(TBytes lengths, std::span<const TDecoded> meanings, unsigned rootBits,
                       std::span<TDecoded> tables);

// A code of up to RootBits bits is found in one look-up of the root table; a longer one finds there a link to
// a sub-table for its remaining bits. Inflate looks up 10 bits for literals and lengths, 8 for distances and
// 7 for the code lengths, whose codes are never longer; explode 9. With four bytes to an entry, those root
// tables of 4 KB and less stay in the first-level cache, and codes longer than their width are rare enough
// in real data that the second look-up costs little.
template <std::size_t Symbols, unsigned RootBits>
class TDecodeTable {
public:
    TDecodeTable(TBytes lengths, const std::array<TDecoded, Symbols>& meanings) {
        BuildDecodeTables(lengths, meanings, RootBits, Tables);
    }

    // The reader must hold enough bits for the longest code. Implode sends its codes with every bit inverted.
    template <bool Inverted = false>
    TDecoded Decode(TBitReader& reader) const {
        const auto bits = Inverted ? ~reader.PeekBits() : reader.PeekBits();
        auto found = Tables[bits % RootSize];
        if (found.Kind == TDecoded::Link) [[unlikely]]
            found = Tables[found.Value + (bits >> RootBits & ((1U << found.Bits) - 1))];
        reader.DropBits(found.Bits);
        return found;
    }

private:
    static constexpr std::size_t RootSize = 1U << RootBits;

    // In a complete code, at least two symbols share each sub-table.
    std::array<TDecoded, RootSize + (Symbols / 2 << (LongestCode - RootBits))> Tables;
};

// Each symbol stands for its own number.
template <std::size_t Symbols>
constexpr std::array<TDecoded, Symbols> Literals() {
    std::array<TDecoded, Symbols> meanings{};
    for (std::uint16_t symbol = 0; auto& meaning : meanings)
        meaning = {symbol++, TDecoded::Literal};
    return meanings;
}
