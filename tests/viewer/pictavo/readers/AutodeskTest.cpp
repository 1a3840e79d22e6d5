#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoAutodesk = TPictureTest;

TEST_F(PictavoAutodesk, WidensItsPaletteAndPutsUpWithMissingPixels) {
    const auto start = Hex("1991 0200 0200") + Zeros(26) + Patched(Zeros(768), 0, Hex("010101 3f0010"));
    ExpectBuilt("cel", {
                           {"whole", start + Hex("01 00 02 01"), "fc0040 04 / 00 fc0040"},
                           {"ends among the pixels", start + Hex("01"), "fc0040 04 / 04 04"},
                           {"ends in the palette", start.substr(0, 100), ReadError},
                           {"magic", Patched(start, 0, "x"), InvalidFormat("Autodesk")},
                       });
}

} // namespace
