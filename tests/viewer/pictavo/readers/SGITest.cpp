#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoSGI = TPictureTest;
using PictavoSGISamples = TSamplePictureTest;

// Two by two pixels of 8 bits, not packed.
std::string SGI(unsigned channels, std::string_view data) {
    return Patched(Zeros(512), 0, Hex("01da 00 01 0003 0002 0002") + Big(channels, 2)) + Hex(data);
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
    ExpectBuilt("bw", {
                          {"gray with alpha", SGI(2, "01020304 ffffffff"), "03 04 / 01 02"},
                          {"ends early", SGI(1, "010203"), "03 00 / 01 02"},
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
