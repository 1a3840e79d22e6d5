#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoSGI = TPictureTest;
using PictavoSGISamples = TSamplePictureTest;

// Two by two pixels of 8 bits, not packed.
std::string SGI(unsigned channels, std::string_view data) {
    return Patched(Zeros(512), 0, Hex("01da 00 01 0003 0002 0002") + Big(channels, 2)) + Hex(data);
}

// Two by two pixels of 8-bit gray, each row packed as given, the bottom row first.
std::string PackedSGI(std::string_view bottom, std::string_view top) {
    const auto header = Patched(Zeros(512), 0, Hex("01da 01 01 0003 0002 0002 0001"));
    const auto first = Hex(bottom);
    return header + Big(528, 4) + Big(528 + first.size(), 4) + Big(first.size(), 4) +
           Big(Hex(top).size(), 4) + first + Hex(top);
}

TEST_F(PictavoSGI, EveryDepthAndChannelCount) {
    std::vector<TMadeCase> cases{{"convert color.ppm -alpha on -compress rle sgi:-", "color.ppm"},
                                 {"convert deep.ppm -alpha on -compress none sgi:-", "deep.ppm", 1}};
    for (const std::string packing : {"pnmtosgi -verbatim ", "pnmtosgi -rle "})
        for (const std::string name : {"gray.pgm", "deep.pgm", "color.ppm", "deep.ppm"})
            cases.push_back({packing + name, name, name.starts_with("deep")});
    ExpectMade("sgi", cases);
}

TEST_F(PictavoSGI, ChannelsAndDamage) {
    const std::string CompressionError =
        "Cannot load image. Compression error found in sgi, bw or rgb(a) file.";
    ExpectBuilt("bw",
                {
                    {"gray with alpha", SGI(2, "01020304 ffffffff"), "03 04 / 01 02"},
                    {"packed", PackedSGI("820102 00", "0205 00"), "05 05 / 01 02"},
                    {"a row that ends early", PackedSGI("820102 00", "0105 00"), "05 00 / 01 02"},
                    {"ends early", SGI(1, "010203"), InvalidFormat("sgi, bw or rgb(a)")},
                    {"a row beyond the file", Patched(PackedSGI("820102 00", "0205 00"), 516, Big(999, 4)),
                     InvalidFormat("sgi, bw or rgb(a)")},
                    {"a length beyond the file", Patched(PackedSGI("820102 00", "0205 00"), 524, Big(9, 4)),
                     InvalidFormat("sgi, bw or rgb(a)")},
                    {"a run longer than its row", PackedSGI("820102 00", "0305 00"), CompressionError},
                    {"a literal longer than its row", PackedSGI("830102 00", "0205 00"), CompressionError},
                    {"a row without its end", PackedSGI("820102 00", "8105"), CompressionError},
                    {"magic", Patched(SGI(1, ""), 0, "x"), InvalidFormat("sgi, bw or rgb(a)")},
                    {"five channels", SGI(5, ""),
                     "Sample count per pixel does not correspond to the given color scheme."},
                    {"dithered", Patched(SGI(1, ""), 107, Hex("01")),
                     NotSupported("The color scheme is", "sgi, bw or rgb(a)")},
                });
}

TEST_F(PictavoSGISamples, LooksAsImageMagickShowsIt) {
    ExpectLooksLike(Load(Sample("rle.sgi")), Sample("rle.sgi"));
}

} // namespace
