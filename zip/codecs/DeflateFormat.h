// The constants of the deflate format (RFC 1951), which its encoder and its decoder share.
#pragma once

#include <array>
#include <cstdint>

enum class TBlockType { Stored, Fixed, Dynamic };

constexpr unsigned MinMatch = 3, MaxMatch = 258;
constexpr unsigned EndOfBlockSymbol = 256, FirstLengthSymbol = 257;
constexpr unsigned LiteralSymbols = 286, DistanceSymbols = 30, CodeLengthSymbols = 19;

// A symbol that stands for a range of values: the extra bits behind it are added to the base.
struct TValueRange {
    std::uint16_t Base;
    std::uint8_t ExtraBits;
};

// Ranges that follow each other without gaps and double in width from group to group, after the first two.
template <std::size_t Count>
constexpr std::array<TValueRange, Count> GrowingRanges(std::uint16_t base, unsigned groupSize) {
    std::array<TValueRange, Count> ranges{};
    for (std::size_t i = 0; i < Count; ++i) {
        ranges[i] = {base, static_cast<std::uint8_t>(i < groupSize ? 0 : i / groupSize - 1)};
        base += 1 << ranges[i].ExtraBits;
    }
    return ranges;
}

constexpr auto DistanceRanges = GrowingRanges<DistanceSymbols>(1, 2);
constexpr auto LengthRanges = [] {
    auto ranges = GrowingRanges<LiteralSymbols - FirstLengthSymbol>(MinMatch, 4);
    ranges.back() = {MaxMatch, 0};
    return ranges;
}();

// The code lengths of a dynamic block are themselves coded, with three symbols for runs.
constexpr unsigned RepeatPrevious = 16, FewZeros = 17, ManyZeros = 18;
constexpr TValueRange RunRange(unsigned symbol) {
    return std::array<TValueRange, 3>{{{3, 2}, {3, 3}, {11, 7}}}[symbol - RepeatPrevious];
}
constexpr std::array<std::uint8_t, CodeLengthSymbols> CodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

// The fixed codes each have two symbols that must not be used.
constexpr auto FixedLiteralLengths = [] {
    std::array<std::uint8_t, LiteralSymbols + 2> lengths{};
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
        lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    return lengths;
}();
constexpr auto FixedDistanceLengths = [] {
    std::array<std::uint8_t, DistanceSymbols + 2> lengths{};
    lengths.fill(5);
    return lengths;
}();
