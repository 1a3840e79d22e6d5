#include "tests/zip/support/Codecs.h"
#include "tests/zip/support/ZipTest.h"

#include <numeric>

namespace {

TEST(ZipDeflate, IsUndoneByInflateAtEveryLevelWhereverTheInputEnds) {
    TStrings texts{Prose(100'000) + Noise(100'000) + std::string(300'000, '\0') + Prose(999), Noise(40'000)};
    for (const std::size_t size : {100, 262, 32'768, 65'273, 65'274, 65'535, 65'536, 65'537})
        texts.push_back(Prose(size));
    for (int level = 1; level <= 9; ++level)
        for (const auto& text : texts)
            EXPECT_TRUE(Decoded(Deflated(text, level, level % 2 ? SIZE_MAX : 97).Data, Inflate) == text)
                << "level " << level << ", size " << text.size();
}

TEST(ZipDeflate, StoresOnlyWhatIsOneBlockAndDoesNotShrink) {
    for (const auto& text : {std::string(), Noise(20'000)}) {
        const auto deflated = Deflated(text, 6);
        EXPECT_TRUE(deflated.IsStored && deflated.Data == text) << text.size();
    }
    const auto twoBlocks = Deflated(Noise(40'000), 6);
    EXPECT_FALSE(twoBlocks.IsStored);
    EXPECT_EQ(twoBlocks.Data.size(), 40'000U + 2 * 5);
    EXPECT_LT(Deflated(std::string(300'000, '\0'), 6).Data.size(), 320U);
}

TEST(ZipDeflate, TellsItsLevelAndWhetherTheDataIsText) {
    for (int level = 1; const auto flags : {4, 4, 0, 0, 0, 0, 0, 2, 2})
        EXPECT_EQ(Deflated("text", level++).LevelFlags, flags);
    EXPECT_TRUE(Deflated("abcd\x80", 6).IsText);
    EXPECT_FALSE(Deflated("abc\x06", 6).IsText);
}

TEST(ZipDeflate, OwesNothingToTheInputBefore) {
    const auto first = Deflated(Prose(5000), 9).Data;
    Deflated(Prose(70'000), 9);
    EXPECT_TRUE(Deflated(Prose(5000), 9).Data == first);
}

TEST(ZipDeflate, CodesStayCompleteWithinTheirLengthLimit) {
    // Frequencies that grow like these give the deepest tree there is.
    std::vector<std::uint16_t> frequencies{1, 1};
    while (frequencies.size() < 22)
        frequencies.push_back(std::reduce(frequencies.end() - 2, frequencies.end()));
    for (const unsigned limit : {7, 15}) {
        const THuffmanCode code(frequencies, limit);
        const TCanonicalCode canonical(code.UsedLengths());
        EXPECT_TRUE(canonical.IsComplete());
        EXPECT_EQ(canonical.Longest, limit);
        EXPECT_TRUE(std::ranges::is_sorted(code.UsedLengths(), std::greater()));
    }
}

} // namespace
