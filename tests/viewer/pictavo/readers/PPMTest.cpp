#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoPPM = TPictureTest;

TEST_F(PictavoPPM, EveryKindAsBytesAndAsText) {
    std::vector<TMadeCase> cases;
    for (const std::string tool : {"cat ", "pnmtoplainpnm "})
        for (const std::string name :
             {"bits.pbm", "gray2.pgm", "gray.pgm", "deep.pgm", "color.ppm", "deep.ppm"})
            cases.push_back({tool + name, name, name.starts_with("deep")});
    ExpectMade("ppm", cases);
}

TEST_F(PictavoPPM, HeadersAndDamage) {
    const std::string endOfStream = "Stream read error in PPM file.";
    ExpectBuilt("pgm", {
                           {"all on one line", "P2 2 1 15 15 5", "ff 55"},
                           {"comments", "P1#1\n# 2\r#3\n3 1\n10#1\n1", "00 ff 00"},
                           {"a comment ends the header", "P5 2 1 255#9\n\n ", "0a 20"},
                           {"a maximum of 1000", "P5 2 1 1000\n" + Hex("01f4 ffff"), "80 ff"},
                           {"a byte short", "P6 1 1 255\nab", endOfStream},
                           {"a number short", "P2 2 1 255\n1     ", endOfStream},
                           {"far too short", "P5 30000 30000 255\n", endOfStream},
                           {"size", "P5 99999999999999999999 1 255\n", TooLarge},
                           {"a maximum of 0", "P2 1 1 0 0", InvalidFormat("PBM, PGM or PPM")},
                           {"another format", "GIF89a", InvalidFormat("PBM, PGM or PPM")},
                           {"an arbitrary map", "P7\nWIDTH 1\n",
                            NotSupported("Portable arbitrary maps are", "PBM, PGM or PPM")},
                           {"another kind", "P8\n1 1\n", InvalidFormat("PBM, PGM or PPM")},
                           {"no kind", "PF\n1 1\n", "'F' is not a valid integer value"},
                       });
}

} // namespace
