#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoPSD = TPictureTest;
using PictavoPSDSamples = TSamplePictureTest;

// Two pixels in a row. The data begins with the compression word.
std::string PSD(unsigned mode, unsigned channels, unsigned depth, std::string_view data,
                const std::string& colors = {}) {
    return "8BPS" + Big(1, 2) + Zeros(6) + Big(channels, 2) + Big(1, 4) + Big(2, 4) + Big(depth, 2) +
           Big(mode, 2) + Big(colors.size(), 4) + colors + Zeros(8) + Hex(data);
}

TEST_F(PictavoPSD, EveryModeAndDepth) {
    std::vector<TMadeCase> cases;
    for (const std::string output : {" -compress none psd:-", " -compress rle psd:-"})
        cases.insert(cases.end(),
                     {
                         {"convert color.ppm -depth 8" + output, "color.ppm"},
                         {"convert deep.ppm" + output, "deep.ppm", 1},
                         {"convert color.ppm -alpha on" + output, "color.ppm"},
                         {"convert gray.pgm" + output, "gray.pgm"},
                         {"convert deep.pgm" + output, "deep.pgm", 1},
                         {"convert gray.pgm -alpha on" + output, "gray.pgm"},
                         {"convert color.ppm -colorspace CMYK -alpha on" + output, "color.ppm", 2},
                         {"convert deep.ppm -colorspace CMYK" + output, "deep.ppm", 1},
                     });
    ExpectMade("psd", cases);
}

TEST_F(PictavoPSD, OtherModesAndRefusals) {
    const auto refused = [](const std::string& subject) { return NotSupported(subject, "PSD or PDD"); };
    ExpectBuilt(
        "psd",
        {
            {"bitmap", PSD(0, 1, 1, "0000 40"), "ff 00"},
            {"duotone", PSD(8, 1, 8, "0000 1020", "inks"), "10 20"},
            {"indexed with a mask", PSD(2, 2, 8, "0001 0003 0002 010100 ff77", Hex("10ff 2000 3000")),
             "ff0000 102030"},
            {"indexed with more than 256 colours",
             PSD(2, 1, 8, "0000 0100",
                 Patched(Patched(Patched(Zeros(772), 1, "\xff"), 257, "\x80"), 513, "\x40")),
             "ff8040 00"},
            {"Lab with a mask", PSD(9, 4, 8, "0000 ff00 8080 8080 7777"), "ff 00"},
            {"ends early", PSD(3, 3, 8, "0000 0102 0304 05"), ReadError},
            {"version 2", Patched(PSD(1, 1, 8, "0000 1020"), 5, Hex("02")), refused("Large documents are")},
            {"version 3", Patched(PSD(1, 1, 8, "0000 1020"), 5, Hex("03")), InvalidFormat("PSD or PDD")},
            {"32 bits", PSD(3, 3, 32, "0000"), refused("The color depth is")},
            {"16-bit indexes", PSD(2, 1, 16, "0000 0001 0002"), refused("The color depth is")},
            {"ZIP", PSD(3, 3, 8, "0002"), refused("The compression scheme is")},
            {"two inks", PSD(7, 2, 8, "0000"), refused("The color scheme is")},
            {"an unknown mode", PSD(5, 3, 8, "0000"), refused("The color scheme is")},
        });
}

TEST_F(PictavoPSDSamples, LookAsImageMagickShowsThem) {
    for (const auto* name : {"rgb.psd", "bitmap.psd"})
        ExpectLooksLike(Load(Sample(name)), "'" + Sample(name) + "[0]'");
    EXPECT_THAT(Load(Sample("indexed.psd")).Palette, testing::SizeIs(256));
}

} // namespace
