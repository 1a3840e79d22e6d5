#include "viewer/pictavo/decoders/LZW.h"

#include "viewer/pictavo/decoders/BitReader.h"

#include <array>

namespace {

constexpr unsigned MaxCodeSize = 12;
constexpr unsigned TableSize = 1 << MaxCodeSize;
constexpr unsigned MostLiterals = TableSize / 2; // GIF's, whose codes of single bytes may have up to 11 bits
constexpr std::size_t ShortString = 16;          // copied in one move, whatever its real length

// Every string of the table has been written before, so an entry only says where. That makes a code one
// copy instead of a walk along a chain of prefixes.
struct TString {
    const std::uint8_t* Start;
    std::size_t Length;
};

// A literal code above 255 stands for its lowest byte.
constexpr auto SingleBytes = [] {
    std::array<std::uint8_t, MostLiterals + ShortString> bytes{};
    for (unsigned code = 0; code < MostLiterals; ++code)
        bytes[code] = static_cast<std::uint8_t>(code);
    return bytes;
}();

std::size_t Write(TString string, std::uint8_t* target, std::size_t room) {
    // The newest string ends with the first byte of whatever comes next, which may be itself.
    *target = *string.Start;
    if (string.Length <= ShortString && room >= ShortString) [[likely]] {
        std::memmove(target, string.Start, ShortString);
        return string.Length;
    }
    const auto length = std::min(string.Length, room);
    std::memmove(target, string.Start, length);
    return length;
}

template <std::endian BitOrder, bool EarlyChange>
TDecoded DecodeLZW(TBytes source, TWritableBytes dest, unsigned literalBits) {
    const unsigned clearCode = 1U << literalBits;
    const unsigned endCode = clearCode + 1;
    std::array<TString, TableSize> table;
    for (unsigned code = 0; code < clearCode; ++code)
        table[code] = {&SingleBytes[code], 1};

    TBitReader<BitOrder> bits(source);
    unsigned codeSize = literalBits + 1;
    unsigned freeCode = endCode + 1;
    std::size_t written = 0;
    while (written < dest.size() && bits.Holds(codeSize)) {
        const unsigned code = bits.Peek(codeSize);
        bits.Skip(codeSize);
        if (code == endCode)
            break;
        if (code == clearCode) {
            codeSize = literalBits + 1;
            freeCode = endCode + 1;
        } else if (code < freeCode) {
            auto* const target = dest.data() + written;
            const auto length = Write(table[code], target, dest.size() - written);
            written += length;
            // Entered one code ahead of the encoder's books, while its last byte is still to come.
            if (freeCode < TableSize)
                table[freeCode++] = {target, length + 1};
            if (freeCode + EarlyChange > 1U << codeSize && codeSize < MaxCodeSize) [[unlikely]]
                ++codeSize;
        }
    }
    return {bits.BytesUsed(), written};
}

} // namespace

TDecoded TTIFFLZWDecoder::Decode(TBytes source, TWritableBytes dest) {
    return DecodeLZW<std::endian::big, true>(source, dest, 8);
}

TDecoded TGIFLZWDecoder::Decode(TBytes source, TWritableBytes dest) {
    return DecodeLZW<std::endian::little, false>(source, dest, InitialCodeSize);
}
