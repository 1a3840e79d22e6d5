#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoPCX = TPictureTest;
using PictavoPCXSamples = TSamplePictureTest;

// Run-length encoded, of version 5.
std::string PCX(unsigned width, unsigned height, unsigned bits, unsigned planes, unsigned bytesPerLine) {
    return Hex("0a 05 01") + Little(bits, 1) + Zeros(4) + Little(width - 1, 2) + Little(height - 1, 2) +
           Zeros(53) + Little(planes, 1) + Little(bytesPerLine, 2) + Zeros(60);
}

TEST_F(PictavoPCX, EveryLayout) {
    ExpectMade("pcx", {
                          {"ppmtopcx bits.pbm", "bits.pbm"},
                          // One bit is black for 0 and white for 1, whatever the map holds; ImageMagick shows
                          // it the other way round.
                          {"ppmtopcx colors2.ppm", "picture.pcx -negate"},
                          {"ppmtopcx -packed colors4.ppm", "colors4.ppm"},
                          {"ppmtopcx -packed colors16.ppm", "colors16.ppm"},
                          {"ppmtopcx -planes 4 colors16.ppm", "colors16.ppm"},
                          {"ppmtopcx -xpos 3 -ypos 4 colors200.ppm", "colors200.ppm"},
                          {"ppmtopcx -24bit color.ppm", "color.ppm"},
                          {"convert color.ppm -compress none pcx:-", "color.ppm"},
                          {"convert gray.pgm pcx:-", "gray.pgm"},
                      });
}

TEST_F(PictavoPCX, PalettesAndDamage) {
    const auto block = Hex("0c 000000 ff0000") + Zeros(762);
    ExpectBuilt(
        "pcx",
        {
            {"padding, and a run across rows", PCX(1, 2, 8, 1, 2) + Hex("c301 00") + block,
             "ff0000 / ff0000"},
            {"no palette block", PCX(2, 1, 8, 1, 2) + Hex("10 20"), "10 20"},
            {"the block is no pixel", PCX(2, 1, 8, 1, 2) + Hex("01") + block, "ff0000 00"},
            {"a pixel is no block", PCX(1, 1, 8, 1, 770) + Hex("01") + block.substr(0, 4) + Zeros(765), "01"},
            {"version 3", Patched(PCX(2, 1, 4, 1, 1), 1, Hex("03")) + Hex("19"), "800000 ff0000"},
            {"one bit, whatever the map holds",
             Patched(PCX(2, 1, 1, 1, 1), 16, Hex("ff0000 000000")) + Hex("80"), "ff 00"},
            {"marked as gray", Patched(PCX(2, 1, 4, 1, 1), 68, Hex("02")) + Hex("19"), "11 99"},
            {"three planes of bits", PCX(2, 1, 1, 3, 1), "Invalid color format in PCX file."},
            {"four planes of bytes", PCX(2, 1, 8, 4, 2), "Invalid color format in PCX file."},
            {"lines too short", PCX(2, 1, 8, 1, 1), InvalidFormat("PCX")},
            {"lines too long", PCX(1, 60000, 8, 3, 60000), TooLarge},
        });
}

TEST_F(PictavoPCXSamples, FourPlanesAreShownAndThreeRefused) {
    ExpectLooksLike(Load(Sample("four-planes.pcx")), Sample("four-planes.pcx"));
    EXPECT_EQ(OutcomeOf(Sample("three-planes.pcx")), "Invalid color format in PCX file.");
}

} // namespace
