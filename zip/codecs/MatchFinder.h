// The first half of deflate: a window that slides over the input, and the search for repeated strings in it.
#pragma once

#include "platform/ByteReader.h"
#include "zip/Words.h"
#include "zip/codecs/DeflateFormat.h"

#include <algorithm>
#include <functional>
#include <utility>

struct TMatch {
    std::size_t Length = MinMatch - 1;
    std::size_t Distance = 0;
};

// Positions that begin alike are chained, the latest first. The chains go by four bytes, not three: a
// position that shares only three could never beat the nearest such one, which a table of its own gives.
class TMatchFinder {
public:
    static constexpr std::size_t HalfWindow = 32768;
    static constexpr std::size_t MinLookahead = MaxMatch + MinMatch + 1;
    static constexpr std::size_t MaxDistance = HalfWindow - MinLookahead;

    // Gives the number of bytes read, 0 at the end of the input.
    using TSource = std::function<std::size_t(std::span<std::uint8_t> buffer)>;

    // The latest earlier positions that may begin with the same three, and four, bytes; 0 for none.
    struct TCandidates {
        std::size_t Short, Chain;
    };

    // Begins a new input.
    void Start(TSource source);

    // Reads on, so that a whole match can follow the position. Gives how far the window has slid.
    std::size_t Refill(std::size_t position);
    bool NeedsRefill(std::size_t position) const { return End - position < MinLookahead && !InputEnded; }

    TBytes Data() const { return {Window.data(), End}; }

    TCandidates Insert(std::size_t position) {
        const auto bytes = LoadWord<std::uint32_t>(&Window[position]);
        const auto latest = std::exchange(Heads[Hash(bytes)], position);
        Chain[position % HalfWindow] = latest;
        return {std::exchange(ShortHeads[Hash(bytes << 8)], position), latest};
    }

    // The longest match that beats the best so far, or else that one. The search ends when so many
    // candidates have been tried, or with a match of the nice length.
    TMatch FindMatch(std::size_t position, TCandidates candidates, TMatch best, unsigned tries,
                     std::size_t nice) const {
        const auto* const here = &Window[position];
        const auto longest = std::min<std::size_t>(MaxMatch, End - position);
        const auto tooFar = position > MaxDistance ? position - MaxDistance : 0;
        if (best.Length >= longest)
            return best;
        nice = std::min(nice, longest);

        if (best.Length < MinMatch && candidates.Short > tooFar &&
            (LoadWord<std::uint32_t>(&Window[candidates.Short]) ^ LoadWord<std::uint32_t>(here)) << 8 == 0)
            best = {MinMatch, position - candidates.Short};

        // A better match agrees in the four bytes that end one past the best; few others do.
        auto probe = std::max<std::size_t>(best.Length, 3) - 3;
        for (auto start = candidates.Chain; start > tooFar && tries > 0;
             start = Chain[start % HalfWindow], --tries) {
            if (LoadWord<std::uint32_t>(&Window[start + probe]) != LoadWord<std::uint32_t>(here + probe))
                continue;
            const auto length = CommonLength(&Window[start], here, longest);
            if (length <= best.Length)
                continue;
            best = {length, position - start};
            if (length >= nice)
                break;
            probe = length - 3;
        }
        return best;
    }

private:
    static constexpr unsigned HashBits = 15;
    static constexpr std::size_t Padding = sizeof(std::uint64_t); // words are loaded at the very end, too

    static std::size_t Hash(std::uint32_t bytes) { return bytes * 0x9E3779B1 >> (32 - HashBits); }

    static std::size_t CommonLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t longest) {
        for (std::size_t length = 0; length < longest; length += sizeof(std::uint64_t))
            if (const auto difference =
                    LoadWord<std::uint64_t>(a + length) ^ LoadWord<std::uint64_t>(b + length))
                return std::min(longest, length + std::countr_zero(difference) / 8);
        return longest;
    }

    void Read(std::size_t count);
    void Slide();

    TSource Source;
    std::size_t End = 0; // of the input in the window
    bool InputEnded = false;
    std::array<std::uint8_t, 2 * HalfWindow + Padding> Window;
    std::array<std::uint16_t, 1 << HashBits> ShortHeads;
    std::array<std::uint16_t, 1 << HashBits> Heads;
    std::array<std::uint16_t, HalfWindow> Chain{};
};
