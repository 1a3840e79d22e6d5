#include "tests/viewer/pictavo/PictureTest.h"

namespace {

using PictavoRLA = TPictureTest;
using PictavoRLASamples = TSamplePictureTest;

// One pixel wide and two high: a gray row, then a red one. Each has a matte, which the header may deny.
std::string RLA(const std::map<std::size_t, std::string>& fields = {}) {
    auto header = Patched(Zeros(740), 8, Hex("0005 0005 0000 0001  0000 0000 0003 0000"));
    header = Patched(Patched(header, 580, "RGB"), 658, Hex("0008"));
    for (const auto& [offset, value] : fields)
        header = Patched(header, offset, value);
    return header + Big(748, 4) + Big(764, 4) + Hex("0002 0080 0002 ff80 0002 0080 0002 0033") +
           Hex("0002 00ff 0002 0000 0002 0000 0002 0044");
}

TEST_F(PictavoRLA, RowOrderGammaAndRefusals) {
    ExpectBuilt("rla",
                {
                    {"from the bottom", RLA(), "ff0000 / 80"},
                    {"from the top", RLA({{12, Hex("0001 0000")}}), "80 / ff0000"},
                    {"two mattes", RLA({{22, Hex("0002")}}), "ff0000 / 80"},
                    {"gamma 0.5", RLA({{28, " 0.5 "}}), "ff0000 / 88"},
                    {"gamma with a comma is no number", RLA({{28, "0,5"}}), "ff0000 / 80"},
                    {"gamma left unknown", RLA({{28, "0.0"}}), "ff0000 / 80"},
                    {"ends early", RLA().substr(0, 770), ReadError},
                    {"10 bits", RLA({{658, Hex("000a")}}), NotSupported("The color depth is", "RLA")},
                    {"one channel", RLA({{20, Hex("0001")}}), NotSupported("The color scheme is", "RLA")},
                    {"xyz", RLA({{580, "xyz"}}), NotSupported("The color scheme is", "RLA")},
                    {"another space", RLA({{580, "yiq"}}),
                     "Color conversion failed. Could not find a proper method."},
                });
    EXPECT_EQ(TextOf(Load("rpf", RLA({{22, Hex("0001")}})).ScanLine(0)), Hex("0000ff44"));
}

TEST_F(PictavoRLASamples, StandsUpright) {
    const auto& bitmap = Load(Sample("rgb.rla"));
    ASSERT_EQ(bitmap.Height(), 512);
    // The letters are colour bars at three quarters of full strength, and the file leaves its gamma at 0.
    EXPECT_EQ(bitmap.RowColors(130)[50], (TRGB{191, 191, 191})); // the top of the letter R
    EXPECT_EQ(bitmap.RowColors(511 - 130)[50], TRGB());
}

} // namespace
