// The prefix code that a list of code lengths stands for: shorter codes first, and those of one length in
// the order of their symbols.
#pragma once

#include "platform/ByteReader.h"

#include <array>

constexpr unsigned LongestCode = 16;

class TCanonicalCode {
public:
    // A length of 0 means that the symbol has no code.
    explicit TCanonicalCode(TBytes lengths) {
        std::array<unsigned, LongestCode + 1> counts{};
        for (const auto length : lengths)
            ++counts[length];
        for (unsigned length = 1; length <= LongestCode; ++length) {
            NextCode[length] = Used *= 2;
            Used += counts[length];
            if (counts[length] > 0)
                Longest = length;
        }
    }

    unsigned Longest = 0;

    // Every string of bits starts with exactly one of the codes.
    bool IsComplete() const { return Used == 1U << LongestCode; }
    bool IsOverSubscribed() const { return Used > 1U << LongestCode; }

    // The code of the next symbol that has this length, reversed: its first bit is the lowest.
    unsigned Next(unsigned length) {
        auto code = NextCode[length]++;
        code = (code & 0x5555) << 1 | (code >> 1 & 0x5555);
        code = (code & 0x3333) << 2 | (code >> 2 & 0x3333);
        code = (code & 0x0F0F) << 4 | (code >> 4 & 0x0F0F);
        code = (code & 0x00FF) << 8 | code >> 8;
        return code >> (LongestCode - length);
    }

private:
    std::array<unsigned, LongestCode + 1> NextCode{};
    unsigned Used = 0; // how many strings of the longest length start with a code
};
