// A prefix code for the encoder: the shortest one for given frequencies, or one of given lengths.
#pragma once

#include "zip/codecs/CanonicalCode.h"
#include "zip/codecs/DeflateFormat.h"

class THuffmanCode {
public:
    explicit THuffmanCode(TBytes lengths);
    // At least two symbols get a code, because some decoders refuse a single one.
    THuffmanCode(std::span<const std::uint16_t> frequencies, unsigned longest);

    // Up to the last symbol that has a code.
    TBytes UsedLengths() const;
    // The bits that symbols of these frequencies take.
    std::size_t CostOf(std::span<const std::uint16_t> frequencies) const;

    std::array<std::uint8_t, FixedLiteralLengths.size()> Lengths{};
    std::array<std::uint16_t, FixedLiteralLengths.size()> Codes{}; // first bit lowest

private:
    void AssignCodes(std::size_t symbols);
};
