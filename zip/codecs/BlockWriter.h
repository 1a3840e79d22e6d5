// The second half of deflate: collects literals and matches, and writes each block in its shortest form.
#pragma once

#include "zip/codecs/BitWriter.h"
#include "zip/codecs/HuffmanCode.h"

#include <functional>

class TBlockWriter {
public:
    static constexpr std::size_t MostSymbols = 32767;

    using TSink = std::function<void(TBytes bytes)>;

    // Begins a new stream.
    void Start(TSink sink);

    void AddLiteral(std::uint8_t byte) {
        ++LiteralCounts[byte];
        Symbols[SymbolCount++] = {byte, 0};
    }

    void AddMatch(std::size_t length, std::size_t distance) {
        ++LiteralCounts[FirstLengthSymbol + LengthCodes[length]];
        ++DistanceCounts[DistanceCode(distance)];
        Symbols[SymbolCount++] = {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(distance)};
    }

    std::size_t Size() const { return SymbolCount; }
    // The block is mostly literals and yet halves its input: fresh codes are likely to pay for themselves.
    bool IsWorthEnding(std::size_t inputBytes) const;

    // The data is what the symbols stand for, if that is still at hand.
    void CloseBlock(std::optional<TBytes> data, bool last);

    bool IsText = false;   // as the first block suggests
    bool IsStored = false; // the only block did not shrink, so its data was written with no deflate stream

private:
    struct TSymbol {
        std::uint16_t Value;    // the literal, or the length of the match
        std::uint16_t Distance; // 0 for a literal
    };
    // No symbol takes more than 48 bits, and no block header more than a kilobyte.
    static constexpr std::size_t LargestBlock = 6 * MostSymbols + 1024;

    static const std::array<std::uint8_t, MaxMatch + 1> LengthCodes;

    // Two codes for each power of two, told apart by the bit below the highest.
    static unsigned DistanceCode(unsigned distance) {
        const unsigned shift = std::bit_width((distance - 1) | 2) - 2;
        return 2 * shift + ((distance - 1) >> shift);
    }

    void StartBlock();
    bool LooksLikeText() const;
    std::size_t SymbolBits(const THuffmanCode& literals, const THuffmanCode& distances) const;
    void SendBlockType(TBlockType type, bool last);
    void SendStored(TBytes data);
    void SendSymbols(const THuffmanCode& literals, const THuffmanCode& distances);
    void FlushOutput();

    TSink Sink;
    bool IsFirstBlock = true;
    std::size_t SymbolCount = 0;
    std::array<std::uint16_t, LiteralSymbols> LiteralCounts;
    std::array<std::uint16_t, DistanceSymbols> DistanceCounts;
    std::array<TSymbol, MostSymbols> Symbols;
    TBitWriter Output;
    std::array<std::uint8_t, LargestBlock> OutputBuffer;
};
