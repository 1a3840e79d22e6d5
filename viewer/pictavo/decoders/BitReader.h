// A cursor over bits, for codes of varying length. Past the end it reads zeros.
#pragma once

#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

// With big-endian order the highest bit of each byte comes first, else the lowest.
template <std::endian Order>
class TBitReader {
public:
    explicit TBitReader(TBytes bytes) : Data(bytes) {}

    bool Holds(std::size_t count) const { return Position + count <= Data.size() * 8; }
    std::size_t BytesUsed() const { return std::min((Position + 7) / 8, Data.size()); }

    // From 1 to 32 bits.
    std::uint32_t Peek(unsigned count) const {
        const auto word = WordAt(Position / 8);
        if constexpr (Order == std::endian::big)
            return static_cast<std::uint32_t>(word << Position % 8 >> (64 - count));
        else
            return static_cast<std::uint32_t>(word >> Position % 8 & ((std::uint64_t{1} << count) - 1));
    }

    void Skip(std::size_t count) { Position += count; }
    void AlignTo(std::size_t bits) { Position = (Position + bits - 1) / bits * bits; }

private:
    std::uint64_t WordAt(std::size_t offset) const {
        std::uint64_t word = 0;
        if (offset + sizeof word <= Data.size()) [[likely]]
            std::memcpy(&word, Data.data() + offset, sizeof word);
        else
            word = LastWord(Data, offset);
        return Order == std::endian::native ? word : __builtin_bswap64(word);
    }

    static std::uint64_t LastWord(TBytes data, std::size_t offset) {
        std::uint64_t word = 0;
        if (offset < data.size())
            std::memcpy(&word, data.data() + offset, data.size() - offset);
        return word;
    }

    TBytes Data;
    std::size_t Position = 0;
};
