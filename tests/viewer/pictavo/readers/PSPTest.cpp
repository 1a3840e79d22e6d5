#include "tests/viewer/pictavo/PictureTest.h"

namespace {

// Builds files of two by two pixels in the version under test.
class PictavoPSP : public TPictureTest, public testing::WithParamInterface<unsigned> {
protected:
    static bool Old() { return GetParam() == 3; }

    static std::string Block(unsigned id, const std::string& body) {
        return Hex("7e424b00") + Little(id, 2) + Zeros(Old() ? 4 : 0) + Little(body.size(), 4) + body;
    }

    static std::string Chunk(const std::string& body) {
        return Old() ? body : Little(4 + body.size(), 4) + body;
    }

    static std::string File(unsigned compression, unsigned depth, const std::string& blocks,
                            bool gray = true) {
        const auto attributes = Little(2, 4) + Little(2, 4) + Zeros(9) + Little(compression, 2) +
                                Little(depth, 2) + Zeros(6) + Little(gray, 1) + Zeros(14);
        return Patched(Zeros(32), 0, "PAINT Shop Pro Image File\n\x1A") + Little(GetParam(), 4) +
               Block(0, Chunk(attributes)) + blocks;
    }

    static std::string Channel(unsigned type, const std::string& data) {
        return Block(5, Chunk(Little(data.size(), 4) + Little(64, 4) + Zeros(2) + Little(type, 2)) + data);
    }

    static std::string Layer(const std::vector<std::string>& channels, const std::string& information = {}) {
        const auto name = Old() ? Zeros(256) : Little(4, 2) + "name";
        auto body = Chunk(name + Patched(Zeros(115), 0, information)) +
                    Chunk(Little(1, 2) + Little(channels.size(), 2));
        for (const auto& channel : channels)
            body += channel;
        return Block(4, body);
    }

    static std::string Bank(const std::vector<std::string>& channels) { return Block(3, Layer(channels)); }
};

TEST_P(PictavoPSP, LayersChannelsAndRefusals) {
    const auto grays = Channel(0, Hex("10 20 30 40"));
    const auto colors = Block(2, Chunk(Little(300, 4)) + Hex("0000ff00 ff000000") + Zeros(298 * 4));
    const auto partial = Zeros(17) + Little(1, 4) + Little(0, 4) + Little(2, 4) + Little(2, 4);
    const auto red = Channel(1, Hex("ff 00 00 11")), green = Channel(2, Hex("00 ff 00 11")),
               blue = Channel(3, Hex("00 00 ff 11"));
    ExpectBuilt(
        "psp",
        {
            {"gray without a palette", File(0, 8, Bank({grays})), "10 20 / 30 40"},
            {"run-length", File(1, 8, Bank({Channel(0, Hex("8310 0140"))})), "10 10 / 10 40"},
            {"deflated", File(2, 8, Bank({Channel(0, Deflated(Hex("10 20 30 40")))})), "10 20 / 30 40"},
            {"a palette, cut to 256", File(0, 1, colors + Bank({Channel(0, Hex("40 80"))}), false),
             "ff0000 0000ff / 0000ff ff0000"},
            {"4 bits", File(0, 4, Bank({Channel(0, Hex("12 34"))})), "11 22 / 33 44"},
            {"4 bits with a spare byte", File(0, 4, Bank({Channel(0, Hex("1200 3400"))})), "11 22 / 33 44"},
            {"rows padded to four bytes", File(0, 8, Bank({Channel(0, Hex("1020eeee 3040eeee"))})),
             "10 20 / 30 40"},
            {"RGB", File(0, 24, Bank({red, green, blue})), "ff0000 00ff00 / 0000ff 11"},
            {"RGB with a mask", File(0, 24, Bank({blue, green, red, grays})), "ff0000 00ff00 / 0000ff 11"},
            {"gray with a mask", File(0, 8, Bank({grays, Channel(0, Hex("ffffffff"))})), "10 20 / 30 40"},
            {"a channel of another type", File(0, 8, Bank({Channel(7, "~BK~BK"), grays})), "10 20 / 30 40"},
            {"a short plane", File(0, 8, Bank({Channel(0, Hex("10 20 30"))})), "10 20 / 30 00"},
            {"after a vector layer",
             File(0, 8, Block(9, "other") + Block(3, Layer({red}, Hex("03")) + Layer({grays}))),
             "10 20 / 30 40"},
            {"no layer", File(0, 8, Block(3, Block(9, "") + Layer({grays}))), InvalidFormat("PSP")},
            {"only a vector layer", File(0, 8, Block(3, Layer({red}, Hex("03")))),
             NotSupported("Layers other than raster layers are", "PSP")},
            {"part of the image", File(0, 8, Block(3, Layer({grays}, partial))),
             NotSupported("A layer of another size than the image is", "PSP")},
            {"JPEG", File(3, 8, Bank({grays})), NotSupported("The compression scheme is", "PSP")},
            {"48 bits", File(0, 48, Bank({grays})), "Invalid color format in PSP file."},
            {"version 2", Patched(File(0, 8, Bank({grays})), 32, Hex("02")), InvalidFormat("PSP")},
        });
}

INSTANTIATE_TEST_SUITE_P(, PictavoPSP, testing::Values(3, 5));

} // namespace
