#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoGIF = TPictureTest;

TEST_F(PictavoGIF, PlainAndInterlaced) {
    const std::string large = "convert rose: -resize 400% -colors 256 ppm:- | tee large.ppm | ";
    ExpectMade("gif", {
                          {"pamtogif bits.pbm", "bits.pbm"},
                          {"pamtogif colors200.ppm", "colors200.ppm"},
                          {"pamtogif -interlace colors4.ppm", "colors4.ppm"},
                          {"pamtogif -comment hello -transparent black colors16.ppm", "colors16.ppm"},
                          {"convert colors200.ppm -interlace gif gif:-", "'picture.gif[0]'"},
                          {"convert colors200.ppm gray.pgm -loop 0 gif:-", "'picture.gif[0]'"},
                          {large + "pamtogif", "large.ppm"},
                          {large + "pamtogif -noclear", "large.ppm"}, // goes on with a full table
                      });
}

TEST_F(PictavoGIF, BlocksAndDamage) {
    const auto screen = "GIF89a" + Hex("0200 0200 80 00 00  101010 202020");
    const auto image = [](std::string_view size, std::string_view rest) {
        return "," + Zeros(4) + Hex(size) + Hex(rest);
    };
    const auto pixels = image("0200 0200", "00  02 02 4c5c 00"); // index 1, four times
    ExpectBuilt(
        "gif",
        {
            {"lower case", Patched(screen, 0, "gif") + pixels, "20 20 / 20 20"},
            {"an unknown extension", screen + "!\x77\x03,;," + Zeros(1) + pixels, "20 20 / 20 20"},
            {"a local table, the screen's size",
             screen + image("0000 0000", "80 000000 ff0000  02 02 4c5c 00"), "ff0000 ff0000 / ff0000 ff0000"},
            {"the largest code size: 0, 1 and the string of both in 12 bits",
             screen + image("0200 0200", "00  0b 08 0008000120800108 00"), "10 20 / 10 20"},
            {"literals above 1023 stand for their lowest byte, up to the last of 11 bits",
             "GIF89a" + Hex("1000 0100 87 00 00") +
                 Patched(Patched(Zeros(768), 0, Hex("101010 202020")), 765, Hex("ff8000")) +
                 image("1000 0100", "00  0b 1b 00f87f001470010440000440000440000440000440000440001480 00"),
             "ff8000 10 20 20 10 10 10 10 10 10 10 10 10 10 10 10"},
            {"the file ends among the pixels", screen + image("0200 0200", "00  02 02 4c"), "20 10 / 10 10"},
            {"no image", screen + ";", InvalidFormat("GIF")},
            {"signature", Patched(screen, 0, "FIG") + pixels, InvalidFormat("GIF")},
            {"version", Patched(screen, 3, "no") + pixels, "'no' is not a valid integer value"},
            {"code size", screen + image("0200 0200", "00  0c 02 4c5c 00"), InvalidFormat("GIF")},
            {"size", screen + image("ffff ffff", "00  02 00"), TooLarge},
        });
}

} // namespace
