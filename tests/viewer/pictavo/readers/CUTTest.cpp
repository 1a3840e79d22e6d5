#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoCUT = TPictureTest;

TEST_F(PictavoCUT, IsGrayUnlessAPaletteLiesBesideIt) {
    // The first line is too long and the second too short.
    WriteFile("HALO.CUT", Hex("0200 0300 0000  0500 814d 844e 00  0300 01ff 00  0300 8210 00"));
    EXPECT_EQ(OutcomeOf("HALO.CUT"), "4d 4e / ff 00 / 10 10");

    // Entry 77 is the last of the first block, and 255 lies in the fourth. The header promises 1000.
    auto palette = Patched(Zeros(2048), 12, Little(999, 2));
    palette = Patched(palette, 40 + 77 * 6, Hex("ff01 0000 0000  eeeeeeee  0000 ff00 0000"));
    palette = Patched(palette, 3 * 512 + 7 * 6, Hex("0000 0000 ff00"));
    WriteFile("HALO.PAL", palette);
    EXPECT_EQ(OutcomeOf("HALO.CUT"), "ff0000 00ff00 / 0000ff 00 / 00 00");

    WriteFile("HALO.pal", palette.substr(0, 511));
    EXPECT_EQ(OutcomeOf("HALO.CUT"), ReadError);
}

} // namespace
