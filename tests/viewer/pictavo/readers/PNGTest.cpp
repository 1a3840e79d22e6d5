#include "tests/viewer/pictavo/PictureTest.h"

#include <zlib.h>

namespace {

using PictavoPNG = TPictureTest;

std::string Chunk(const std::string& type, const std::string& data) {
    const auto checked = type + data;
    return Big(data.size(), 4) + checked + Big(crc32_z(0, BytesOf(checked).data(), checked.size()), 4);
}

// The kind is depth, colour type, compression, filter method and interlace method.
std::string PNG(unsigned width, unsigned height, std::string_view kind, const std::string& chunks) {
    return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", Big(width, 4) + Big(height, 4) + Hex(kind)) + chunks +
           Chunk("IEND", "");
}

std::string Gray2x2(const std::string& chunks) {
    return PNG(2, 2, "08 00 000000", chunks);
}

const std::string Rows = Deflated(Hex("00 1020  00 3040"));
const std::string IDAT = Chunk("IDAT", Rows);

std::vector<TMadeCase> EveryColorTypeAndDepth(const std::string& options) {
    std::vector<TMadeCase> cases;
    for (const std::string name :
         {"bits.pbm", "gray2.pgm", "gray4.pgm", "gray.pgm", "deep.pgm", "color.ppm", "deep.ppm"})
        cases.push_back(
            {Format("pnmtopng -force %s %s", options.c_str(), name.c_str()), name, name.starts_with("deep")});
    for (const char* name : {"colors2.ppm", "colors4.ppm", "colors16.ppm", "colors200.ppm"})
        cases.push_back({Format("pnmtopng %s %s", options.c_str(), name), name});
    for (const std::string name : {"gray.pgm", "deep.pgm", "color.ppm", "deep.ppm"})
        cases.push_back({Format("pnmtopng -force -alpha alpha.pgm %s %s", options.c_str(), name.c_str()),
                         name, name.starts_with("deep")});
    return cases;
}

TEST_F(PictavoPNG, Plain) {
    ExpectMade("png", EveryColorTypeAndDepth("-comp_buffer_size 100"));
}

TEST_F(PictavoPNG, Interlaced) {
    auto cases = EveryColorTypeAndDepth("-interlace");
    for (const int size : {1, 2, 3, 5}) // so small that passes are empty
        cases.push_back(
            {Format("pamcut 9 9 %d %d color.ppm | tee cut.ppm | pnmtopng -interlace", size, 6 - size),
             "cut.ppm"});
    ExpectMade("png", cases);
}

TEST_F(PictavoPNG, EveryFilterAtEveryPixelSize) {
    std::vector<TMadeCase> cases;
    for (const char* filter : {"sub", "up", "avg", "paeth"}) {
        cases.push_back({Format("pnmtopng -force -%s gray4.pgm", filter), "gray4.pgm"});
        cases.push_back({Format("pnmtopng -force -%s color.ppm", filter), "color.ppm"});
        cases.push_back({Format("pnmtopng -force -%s -alpha deep.pgm deep.ppm", filter), "deep.ppm", 1});
    }
    ExpectMade("png", cases);
}

TEST_F(PictavoPNG, ChunksAndDamage) {
    const auto inFile = [](const std::string& what) {
        return "Cannot load image. " + what + " found in PNG file.";
    };
    const auto storedPart = Chunk("IDAT", Hex("7801 01 0600 f9ff  00 1020  00 30"));
    ExpectBuilt(
        "png",
        {
            {"a row over two chunks",
             Gray2x2(Chunk("IDAT", Rows.substr(0, 4)) + Chunk("IDAT", "") + Chunk("idat", Rows.substr(4))),
             "10 20 / 30 40"},
            {"an ancillary chunk is not checked", Gray2x2(Patched(Chunk("tEXt", "ab"), 8, "x") + IDAT),
             "10 20 / 30 40"},
            {"gamma 1.0 on a display of 2.2",
             PNG(1, 1, "08 00 000000", Chunk("gAMA", Big(100000, 4)) + Chunk("IDAT", Deflated(Hex("00 80")))),
             "ba"},
            {"missing pixels are white", Gray2x2(storedPart), "10 20 / 30 ff"},
            {"or the background", Gray2x2(Chunk("bKGD", Hex("0077")) + storedPart), "10 20 / 30 77"},
            {"signature", Patched(Gray2x2(IDAT), 1, "Q"), InvalidFormat("PNG")},
            {"no image data", Gray2x2(""), InvalidFormat("PNG")},
            {"no end", Gray2x2(IDAT).substr(0, 33 + IDAT.size()), ReadError},
            {"checksum", Gray2x2(Patched(IDAT, 12, "x")), inFile("CRC error")},
            {"deflate", Gray2x2(Chunk("IDAT", Hex("7801 ff"))), inFile("Compression error")},
            {"data after the stream", Gray2x2(Chunk("IDAT", Rows + "x")), inFile("Extra compressed data")},
            {"critical chunk", Gray2x2(IDAT + Chunk("NEWS", "")),
             "Cannot load PNG image. Unexpected but critical chunk detected."},
            {"a palette shorter than the depth allows",
             PNG(4, 1, "02 03 000000",
                 Chunk("PLTE", Hex("ff0000 00ff00 0000ff")) + Chunk("IDAT", Deflated(Hex("00 1b")))),
             "ff0000 00ff00 0000ff 00"},
            {"palette", Gray2x2(Chunk("PLTE", "ab") + IDAT),
             "Cannot load image. Palette in PNG file is invalid."},
            {"depth", PNG(2, 2, "04 02 000000", IDAT), "Invalid color format in PNG file."},
            {"compression", PNG(2, 2, "08 00 010000", IDAT),
             NotSupported("The compression scheme is", "PNG")},
            {"size", PNG(40000, 40000, "08 00 000000", IDAT), TooLarge},
        });
}

TEST_F(PictavoPNG, KeepsAlphaAndTheTransparentColor) {
    const auto& withAlpha =
        Load("png", PNG(1, 1, "08 06 000000", Chunk("IDAT", Deflated(Hex("00 01020380")))));
    EXPECT_TRUE(withAlpha.HasAlpha);
    EXPECT_EQ(TextOf(withAlpha.ScanLine(0)), Hex("03020180"));

    // The colour must be the one that the pixel is shown in, whatever the depth and gamma.
    const auto& keyed = Load("png", PNG(1, 1, "04 00 000000",
                                        Chunk("gAMA", Big(100000, 4)) + Chunk("tRNS", Hex("0005")) +
                                            Chunk("IDAT", Deflated(Hex("00 50")))));
    EXPECT_TRUE(keyed.Transparent);
    EXPECT_EQ(keyed.TransparentColor, keyed.RowColors(0)[0]);
}

} // namespace
