#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoTarga = TPictureTest;

// The map is its origin, length and entry size; the format is depth and descriptor. Two by two pixels.
std::string Targa(unsigned type, std::string_view map, std::string_view format, std::string_view data) {
    return Hex(map.empty() ? "00 00" : "00 01") + Little(type, 1) + (map.empty() ? Zeros(5) : Hex(map)) +
           Hex("0000 0000 0200 0200") + Hex(format) + Hex(data);
}

TEST_F(PictavoTarga, EveryTypeAndDepth) {
    std::vector<TMadeCase> cases;
    for (const std::string packing : {"", " -norle"}) {
        cases.push_back({"pamtotga -rgb color.ppm" + packing, "color.ppm"});
        cases.push_back({"pamtotga -mono gray.pgm" + packing, "gray.pgm"});
        cases.push_back({"pamtotga -cmap colors200.ppm" + packing, "colors200.ppm"});
        cases.push_back({"pamtotga -cmap16 colors200.ppm" + packing, "colors200.ppm", 11});
    }
    for (const std::string packing : {"none", "rle"}) {
        const auto output = " -orient top-left -compress " + packing + " tga:-";
        cases.push_back({"convert color.ppm -alpha on" + output, "color.ppm"});
        cases.push_back({"convert color.ppm -depth 5" + output, "picture.tga", 1});
    }
    ExpectMade("tga", cases);
}

TEST_F(PictavoTarga, OrientationsMapsAndDamage) {
    ExpectBuilt(
        "tga", {
                   {"from the bottom left", Targa(3, "", "08 00", "01 02 03 04"), "03 04 / 01 02"},
                   {"from the bottom right", Targa(3, "", "08 10", "01 02 03 04"), "04 03 / 02 01"},
                   {"from the top left", Targa(3, "", "08 20", "01 02 03 04"), "01 02 / 03 04"},
                   {"from the top right", Targa(2, "", "18 30", "0000ff 00ff00 ff0000 010101"),
                    "00ff00 ff0000 / 01 0000ff"},
                   {"packets across rows", Targa(11, "", "08 20", "82 07 00 09"), "07 07 / 07 09"},
                   {"a map from index 5", Targa(1, "0500 0200 20", "08 20", "0000ff00 ff000000  05 06 06 00"),
                    "ff0000 0000ff / 0000ff 00"},
                   {"a map of 16 bits", Targa(1, "0000 0200 10", "08 20", "ff7f 007c  00 01 01 00"),
                    "f8 f80000 / f80000 f8"},
                   {"gray steps over a map", Targa(3, "0000 0100 18", "08 20", "aabbcc  01 02 03 04"),
                    "01 02 / 03 04"},
                   {"gray with alpha", Targa(3, "", "10 28", "01ff 02ff 0300 0400"), "01 02 / 03 04"},
                   {"packed data ends early", Targa(11, "", "08 20", "82 07"), "07 07 / 07 00"},
                   {"plain data ends early", Targa(3, "", "08 20", "01 02 03"), ReadError},
                   {"depth", Targa(2, "", "0c 00", ""),
                    "Sample count per pixel does not correspond to the given color scheme."},
                   {"wide indexes", Targa(1, "0000 0000 18", "10 00", ""),
                    NotSupported("The color depth is", "TGA")},
                   {"Huffman", Targa(32, "", "08 00", ""), NotSupported("The compression scheme is", "TGA")},
                   {"no image", Targa(0, "", "08 00", ""), InvalidFormat("TGA")},
               });
}

} // namespace
