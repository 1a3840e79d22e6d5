// Unreduce: methods 2 to 5, "reduced" with factor 1 to 4. Two stages: a byte comes either whole or as a short
// index into the bytes that most often followed the one before, and the bytes so read are an LZ77 stream in
// which 0x90 marks a match, whose next byte holds the length and, by the factor, high bits of the distance.
// The loop takes one byte or one match a turn; a match is at most 385 bytes, within the room of each step.

#include "zip/codecs/Decoders.h"

#include <algorithm>

namespace {

constexpr std::uint8_t MatchMark = 0x90;

// The method's first stage: a byte that often follows the one before it is sent as a short index.
class TFollowerReader {
public:
    explicit TFollowerReader(TBitReader input) : Input(input) { ReadFollowerSets(); }

    std::uint8_t Next() {
        const auto& set = Sets[Previous];
        if (set.Size == 0 || Input.TakeBits(1) == 1)
            return Previous = Input.TakeBits(8);
        return Previous = set.Followers[Input.TakeBits(std::bit_width(std::max(set.Size - 1, 1U)))];
    }

private:
    struct TFollowerSet {
        unsigned Size;
        std::array<std::uint8_t, 64> Followers;
    };

    void ReadFollowerSets() {
        for (int byte = UINT8_MAX; byte >= 0; --byte) {
            auto& set = Sets[byte];
            set.Size = Input.TakeBits(6);
            for (auto& follower : std::span(set.Followers).first(set.Size))
                follower = Input.TakeBits(8);
        }
    }

    TBitReader Input;
    std::array<TFollowerSet, 256> Sets{};
    std::uint8_t Previous = 0;
};

} // namespace

void Unreduce(TBitReader input, TOutputWindow output, std::uint32_t size, unsigned factor) {
    // The byte behind the mark is shared: the factor says how many of its high bits go to the distance.
    const unsigned lengthBits = 8 - factor;
    const unsigned lengthMask = (1U << lengthBits) - 1;

    TFollowerReader bytes(input);
    for (std::int64_t left = size; left > 0;) {
        output.MakeRoom();
        const auto byte = bytes.Next();
        const unsigned shared = byte == MatchMark ? bytes.Next() : 0;
        if (shared == 0) {
            output.PutOutByte(byte);
            --left;
            continue;
        }
        auto length = 3 + (shared & lengthMask);
        if ((shared & lengthMask) == lengthMask)
            length += bytes.Next();
        output.CopyMatch(1 + (shared >> lengthBits << 8 | bytes.Next()), length);
        left -= length;
    }
    output.FlushWindow();
}
