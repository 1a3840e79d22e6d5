#include "tests/zip/support/Codecs.h"
#include "tests/zip/support/ZipTest.h"

namespace {

// Compressed data, worked out by hand field by field.
class TBits {
public:
    // A number, lowest bit first.
    TBits& Put(unsigned value, unsigned width, int times = 1) {
        for (; times > 0; --times)
            for (unsigned bit = 0; bit < width; ++bit)
                Code(value >> bit & 1 ? "1" : "0");
        return *this;
    }

    TBits& Each(unsigned width, std::initializer_list<unsigned> values) {
        for (const auto value : values)
            Put(value, width);
        return *this;
    }

    // Bits in the order in which they are sent; blanks are for the reader.
    TBits& Code(std::string_view bits) {
        for (const char bit : bits) {
            if (bit == ' ')
                continue;
            Bytes.resize(Count / 8 + 1);
            Bytes.back() = static_cast<char>(Bytes.back() | (bit - '0') << Count++ % 8);
        }
        return *this;
    }

    std::string Bytes;

private:
    std::size_t Count = 0;
};

struct TCase {
    const char* Name;
    TBits Data;
    std::optional<std::string> Text;
};

TEST(ZipDecoders, InflateFollowsEachKindOfBlockAndStopsAtBadData) {
    const auto fixed = [] { return TBits().Put(1, 1).Put(1, 2); };
    const auto dynamic = [](unsigned distances) {
        return TBits().Put(1, 1).Put(2, 2).Each(5, {0, distances - 1});
    };
    // The code lengths 1 and 0 get the codes 11 and 10, a long run of zeros gets 0.
    const auto lengthCode = [&](unsigned distances) {
        return dynamic(distances).Put(14, 4).Each(3, {0, 0, 1, 2}).Put(0, 3, 13).Put(2, 3);
    };
    // Of one bit each, "a" and the end of the block.
    const auto onlyA = [&](unsigned distances) {
        return lengthCode(distances)
            .Code("0")
            .Put(97 - 11, 7)
            .Code("11 0")
            .Put(138 - 11, 7)
            .Code("0")
            .Put(20 - 11, 7)
            .Code("11");
    };
    const TCase cases[] = {
        {"empty", fixed().Code("0000000"), ""},
        {"longest run", fixed().Code("10010001 11000101 00000 0000000"), std::string(259, 'a')},
        {"overlap", fixed().Code("10010001 10010010 0000011 00001 0000000"), "abababa"},
        {"stored, the first empty",
         TBits().Put(0, 8).Each(16, {0, 0xFFFF}).Put(1, 8).Each(16, {1, 0xFFFE}).Put('z', 8), "z"},
        {"no distance codes", onlyA(1).Code("10 0 0 1"), "aa"},
        {"thirty distance codes", onlyA(30).Code("0").Put(30 - 11, 7).Code("0 1"), "a"},
        {"thirty-one distance codes", onlyA(31).Code("0").Put(31 - 11, 7).Code("0 1"), {}},
        {"run past the end", onlyA(1).Code("0").Put(0, 7).Code("0 1"), {}},
        {"over-subscribed", dynamic(1).Put(0, 4).Put(1, 3, 4), {}},
        {"incomplete", dynamic(1).Put(0, 4).Put(2, 3, 3).Put(0, 3), {}},
        {"block type 3", TBits().Put(7, 3), {}},
        {"wrong stored length", TBits().Put(1, 8).Each(16, {1, 1}).Put('z', 8), {}},
        {"symbol 286", fixed().Code("11000110 0000000"), {}},
        {"distance code 30", fixed().Code("10010001 0000001 11110 0000000"), {}},
        {"no end", onlyA(1).Code("10 0"), {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Decoded(each.Data.Bytes, Inflate), each.Text) << each.Name;
}

TEST(ZipDecoders, UnshrinkWidensAndClearsOnCommand) {
    const TCase cases[] = {
        {"a code being defined", TBits().Each(9, {'a', 'b', 257, 259}), "abababa"},
        {"widened", TBits().Each(9, {'a', 'b', 256, 1}).Each(10, {257, 'c'}), "ababc"},
        // Of ab, ba and abc only ab is a prefix and stays; cd then takes the place of ba.
        {"leaves cleared", TBits().Each(9, {'a', 'b', 257, 'c', 256, 2, 'd', 258, 257}), "ababcdcdab"},
        {"starts with a string", TBits().Each(9, {300}), {}},
        {"endless string", TBits().Each(9, {'a', 300, 301}), {}},
        {"too wide",
         TBits()
             .Each(9, {'a', 256, 1})
             .Each(10, {256, 1})
             .Each(11, {256, 1})
             .Each(12, {256, 1})
             .Each(13, {256, 1}),
         {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Decoded(each.Data.Bytes, Unshrink), each.Text) << each.Name;
}

TEST(ZipDecoders, UnreduceUsesFollowersAndItsFactor) {
    const auto unreduced = [](const TBits& data, std::uint32_t size, unsigned factor) {
        return Decoded(data.Bytes, [=](auto input, auto output) { Unreduce(input, output, size, factor); });
    };
    const auto plain = [] { return TBits().Put(0, 6, 256); };
    EXPECT_EQ(unreduced(plain().Each(8, {'a', 0x90, 0}), 2, 1), "a\x90");
    EXPECT_EQ(unreduced(plain().Each(8, {'a', 'b', 0x90, 2, 1}), 7, 2), "abababa");
    // A length of 15 + 1 + 3 at a distance of 3 * 256 + 1, which lies before the start.
    EXPECT_EQ(unreduced(plain().Each(8, {'a', 0x90, 0x3F, 1, 0}), 20, 4), 'a' + std::string(19, '\0'));
    EXPECT_EQ(unreduced(plain().Each(8, {'a'}), 4'000'000'000, 1), std::nullopt);

    auto followers = TBits().Put(0, 6, 255 - 'a').Put(3, 6).Each(8, {'x', 'y', 'a'}).Put(0, 6, 'a');
    followers.Put('a', 8).Code("0").Put(2, 2).Code("1").Put('a', 8).Code("0").Put(1, 2);
    EXPECT_EQ(unreduced(followers, 4, 1), "aaay");
}

TEST(ZipDecoders, ExplodeFollowsItsTwoFlags) {
    const auto exploded = [](const TBits& data, std::uint32_t size, std::uint16_t flags) {
        return Decoded(data.Bytes, [=](auto input, auto output) { Explode(input, output, size, flags); });
    };
    // In these trees all codes are equally long, so a symbol is sent as its number, inverted.
    const auto withTrees = [](TBits bits) {
        return bits.Put(3, 8).Put(0xF5, 8, 4).Put(3, 8).Put(0xF5, 8, 4);
    };
    const auto small = withTrees({});
    const auto large = withTrees(TBits().Put(15, 8).Put(0xF7, 8, 16));

    EXPECT_EQ(
        exploded(
            TBits(small).Put('a' << 1 | 1, 9).Put('b' << 1 | 1, 9).Code("0").Put(1, 6).Code("111111 111110"),
            5, 0),
        "ababa");
    EXPECT_EQ(exploded(TBits(small).Code("0").Put(0, 6).Code("111110 111111"), 2, 0), std::string(2, '\0'));
    EXPECT_EQ(exploded(TBits(large).Code("1 10011110 0").Put(0, 7).Code("111111 000000").Put(4, 8), 71, 6),
              std::string(71, 'a'));
    EXPECT_EQ(exploded(TBits().Put(2, 8).Put(0xF5, 8, 3), 1, 0), std::nullopt);
    EXPECT_EQ(exploded(TBits().Put(4, 8).Put(0xF5, 8, 5), 1, 0), std::nullopt);
    EXPECT_EQ(exploded(small, 4'000'000'000, 0), std::nullopt);
}

} // namespace
