#include "viewer/pictavo/readers/PCD.h"

#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoPCD = TPictureTest;
using PictavoPCDSamples = TSamplePictureTest;

// Black, but for a first pixel of gray C8.
std::string Pixels(std::size_t width, std::size_t height) {
    std::string rows;
    for (std::size_t pair = 0; pair < height / 2; ++pair)
        rows += Zeros(2 * width) + std::string(width / 2, '\x9C') + std::string(width / 2, '\x89');
    return Patched(rows, 0, "\xC8");
}

TEST_F(PictavoPCD, IsTurnedAsThePackSays) {
    const struct {
        int Width, Height, X, Y;
    } turns[] = {{768, 512, 0, 0}, {512, 768, 0, 767}, {768, 512, 767, 511}, {512, 768, 511, 0}};
    const auto pack = Patched(Zeros(96 * 2048), 2048, "PCD_IPI") + Pixels(768, 512);
    for (unsigned rotation = 0; const auto& turn : turns) {
        const auto& bitmap = Load("pcd", Patched(pack, 0xE02, Little(rotation++, 1)));
        ASSERT_EQ(std::pair(bitmap.Width(), bitmap.Height()), std::pair(turn.Width, turn.Height));
        EXPECT_EQ(bitmap.RowColors(turn.Y)[turn.X], (TRGB{200, 200, 200})) << rotation;
    }
    ExpectBuilt("pcd", {{"ends early", pack.substr(0, 500000), ReadError},
                        {"no pack", Zeros(8000), InvalidFormat("PCD")}});
}

TEST_F(PictavoPCD, AnOverviewShowsItsFirstThumbnail) {
    const auto& bitmap = Load("pcd", Patched(Zeros(5 * 2048), 0, "PCD_OPA") + Pixels(192, 128));
    ASSERT_EQ(std::pair(bitmap.Width(), bitmap.Height()), std::pair(192, 128));
    EXPECT_THAT(Describe(bitmap), testing::MatchesRegex("c8( 00| /)*"));
}

TEST_F(PictavoPCD, ChromaIsInterpolated) {
    EXPECT_THAT(UpsampleChroma(TByteArray{10, 20, 30, 40}, 2),
                testing::ElementsAre(10, 15, 20, 20, 20, 25, 30, 30, 30, 35, 40, 40, 30, 35, 40, 40));
}

// ImageMagick's PhotoYCC has other weights and a tone curve, so only the broad colour can agree.
TEST_F(PictavoPCD, ShowsWhatImageMagickWrote) {
    Shell("convert -size 768x512 gradient:'#a03020-#2040a0' picture.pcd");
    const auto& bitmap = Load("picture.pcd");
    const auto top = bitmap.RowColors(0)[100];
    const auto bottom = bitmap.RowColors(511)[100];
    EXPECT_GT(top.Red, std::max(top.Green, top.Blue) + 60);
    EXPECT_GT(bottom.Blue, std::max(bottom.Red, bottom.Green) + 60);
}

TEST_F(PictavoPCDSamples, HasTheBaseSize) {
    const auto& bitmap = Load(Sample("base.pcd"));
    EXPECT_EQ(std::pair(bitmap.Width(), bitmap.Height()), std::pair(768, 512));
}

} // namespace
