#include "platform/gui/pictures/Metafile.h"

#include "tests/support/gui/WindowTest.h"

namespace {

using TRecord = std::vector<std::uint32_t>; // the type, then the parameters
using TRecords = std::vector<TRecord>;

constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Minus(std::uint32_t value) {
    return 0 - value;
}
constexpr std::uint32_t Float(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

std::string Pack(const TRecord& numbers, int width) {
    std::string bytes;
    for (const auto number : numbers)
        for (int i = 0; i < width; ++i)
            bytes += static_cast<char>(number >> 8 * i);
    return bytes;
}

TRecord operator+(TRecord record, const TRecord& more) {
    record.insert(record.end(), more.begin(), more.end());
    return record;
}

// The pictures are 40 pixels square, and begin with a red brush and no pen.
std::string WMF(const TRecords& records, bool placeable = true) {
    auto file = placeable ? Pack({0xCDD7, 0x9AC6, 0, 0, 0, 40, 40, 96, 0, 0, 0}, 2) : "";
    file += Pack({1, 9, 0x300, 0, 0, 0, 0, 0, 0}, 2);
    for (const auto& part :
         {{{0x2FC, 0, Red, 0, 0}, {0x2FA, 5, 0, 0, 0, 0}, {0x12D, 0}, {0x12D, 1}}, records, {{0}}})
        for (const auto& record : part)
            file += Pack({static_cast<std::uint32_t>(record.size() + 2)}, 4) + Pack(record, 2);
    return file;
}

std::string EMF(const TRecords& records) {
    const TRecord header{1, 0, 0, 39, 39, 0, 0,   1000, 1000, 0x464D4520, 0x10000,
                         0, 0, 0, 0,  0,  0, 800, 600,  200,  150};
    std::string file;
    for (const auto& part :
         {{header, {39, 1, 0, Red, 0}, {37, 1}, {37, 0x80000008}}, records, {{14, 0, 0, 20}}})
        for (const auto& record : part)
            file += Pack({record[0], static_cast<std::uint32_t>(4 * record.size() + 4)}, 4) +
                    Pack(record, 4).substr(4);
    return file;
}

// Red and green above blue and black.
const TRecord Bitmap{40, 2, 2, 0x200001, 0, 16, 0, 0, 0, 0, 0xFF, 0, 0xFF0000, 0xFF00};
const TRecord TopDownBitmap{40, 2, Minus(2), 0x200001, 0, 16, 0, 0, 0, 0, 0xFF0000, 0xFF00, 0xFF, 0};

TRecord InWords(const TRecord& longs) {
    TRecord words;
    for (const auto number : longs)
        words = words + TRecord{number, number >> 16};
    return words;
}

class Metafile : public TWindowTest {
protected:
    // The colours in the middle of a grid of four by four cells: paper, red, green, blue or black.
    static std::string Sketch(const std::string& file) {
        TMetafile picture;
        picture.LoadFromStream(BytesOf(file));
        std::string sketch;
        for (int y = 1; y < 8; y += 2) {
            const auto colors = picture.RowColors(y * picture.Height() / 8);
            sketch += y > 1 ? " " : "";
            for (int x = 1; x < 8; x += 2) {
                const auto [red, green, blue] = colors[x * colors.size() / 8];
                sketch += "#RG?B??."[red / 128 + green / 128 * 2 + blue / 128 * 4];
            }
        }
        return sketch;
    }
};

TEST_F(Metafile, RecordsDrawWhatTheySay) {
    const TRecord twoSquares{0x538, 2, 4, 4, 0, 0, 40, 0, 40, 40, 0, 40, 10, 10, 30, 10, 30, 30, 10, 30};
    const struct {
        const char* Name;
        std::string File;
        const char* Picture;
    } cases[] = {
        {"rectangle", WMF({{0x41B, 20, 40, 0, 10}}), ".RRR .RRR .... ...."},
        {"unknown records", WMF({{0x626, 1, 2}, {0x41B, 10, 10, 0, 0}}), "R... .... .... ...."},
        {"pie", WMF({{0x81A, 0, 20, 20, 40, 42, 42, Minus(2), Minus(2)}}), "..RR ..RR .... ...."},
        {"alternate fill", WMF({twoSquares}), "RRRR R..R R..R RRRR"},
        {"winding fill", WMF({{0x106, 2}, twoSquares}), "RRRR RRRR RRRR RRRR"},
        {"line", WMF({{0x2FA, 0, 6, 0, 0, 0xFF}, {0x12D, 2}, {0x214, 15, 5}, {0x213, 15, 25}}),
         ".... BBB. .... ...."},
        {"the lowest free handle",
         WMF({{0xF7, 0x300, 0},
              {0x1F0, 2},
              {0x1F0, 0},
              {0x2FC, 0, 0xFF00, 0, 0},
              {0x12D, 0},
              {0x41B, 10, 10, 0, 0}}),
         "G... .... .... ...."},
        {"window upside down", WMF({{0x20B, 400, 0}, {0x20C, Minus(400), 400}, {0x41B, 100, 200, 0, 0}}),
         ".... .... .... RR.."},
        {"size from the window", WMF({{0x20C, 8000, 8000}, {0x41B, 2000, 4000, 0, 0}}, false),
         "RR.. .... .... ...."},
        {"size from the ink", WMF({{0x41B, 110, 130, 100, 100}, {0x41B, 140, 140, 130, 130}}, false),
         "RRR. .... .... ...R"},
        {"cropped by its frame", WMF({{0x41B, 10, 90, 0, 20}}), "..RR .... .... ...."},
        {"clip, saved and restored",
         WMF({{0x1E},
              {0x416, 40, 10, 0, 0},
              {0x41B, 40, 40, 0, 0},
              {0x127, Minus(1)},
              {0x41B, 10, 40, 0, 30}}),
         "R..R R... R... R..."},
        {"bitmap", WMF({TRecord{0xB41, 0x20, 0xCC, 2, 2, 0, 0, 40, 40, 0, 0} + InWords(Bitmap)}),
         "RRGG RRGG BB## BB##"},
        {"bitmap stored top down",
         WMF({TRecord{0xB41, 0x20, 0xCC, 2, 2, 0, 0, 40, 40, 0, 0} + InWords(TopDownBitmap)}),
         "RRGG RRGG BB## BB##"},
        {"blackness", WMF({{0x940, 0x42, 0, 0, 0, 0, 10, 20, 30, 0}}), ".... .... .... ##.."},
        {"text, right-aligned on its background",
         WMF({{0x2FB, 20, 0, 0, 0, 400, 0, 0, 0, 0x100},
              {0x12D, 2},
              {0x201, 0xFF00, 0},
              {0x12E, 2},
              {0xA32, 20, 40, 2, 0, 0x2020, 10, 10}}),
         ".... .... ..GG ..GG"},

        {"ellipse", EMF({{42, 0, 0, 40, 40}}), ".RR. RRRR RRRR .RR."},
        {"short points", EMF({{86, 0, 0, 0, 0, 3, 0, 45, 45 << 16}}), "RRRR RRR. RR.. R..."},
        {"path",
         EMF({{59},
              {27, 0, 0},
              {54, 40, 0},
              {5, 0, 0, 0, 0, 3, 40, 26, 0, 26, 0, 0},
              {61},
              {60},
              {62, 0, 0, 0, 0}}),
         "RRRR .RR. .... ...."},
        {"world",
         EMF({{35, Float(2), 0, 0, Float(1), 0, 0},
              {36, Float(1), 0, 0, Float(1), Float(10), Float(10), 2},
              {43, 0, 0, 10, 10}}),
         ".... ..RR .... ...."},
        {"millimetres", EMF({{17, 2}, {12, 0, 40}, {43, 0, 0, 50, 25}}), ".... .... .... RR.."},
        {"isotropic", EMF({{17, 7}, {9, 4, 2}, {11, 40, 40}, {43, 0, 0, 1, 1}}), "R... .... .... ...."},
        {"the top row of a bitmap",
         EMF({TRecord{81, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 80, 40, 120, 16, 0, 0xCC0020, 40, 20} + Bitmap}),
         "RRGG RRGG .... ...."},
        {"a full block as text",
         EMF({{82, 2, Minus(40), 0, 0, 0, 400, 0, 0x1000000, 0},
              {37, 2},
              {24, 0xFF0000},
              {18, 1},
              {84, 0, 0, 0, 0, 1, 0, 0, 18, 0, 1, 76, 0, 0, 0, 0, 0, 0, 0x2588}}),
         "..BB ..BB ..BB ..BB"},
        {"a transform that is no number",
         EMF({{43, 0, 0, 10, 10}, {35, 0x7FC00000, 0, 0, 0x7F800000, 0, 0}, {42, 0, 0, 40, 40}}),
         "R... .... .... ...."},
        {"far beyond the paper", EMF({{43, 20, 0x80000000, 0x7FFFFFFF, 0x7FFFFFFF}}), "..RR ..RR ..RR ..RR"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(Sketch(each.File), each.Picture) << each.Name;
}

TEST_F(Metafile, BadFilesAreRefusedWithAMessage) {
    TRecord zigzag{3, 0, 0, 0, 0, 100'000};
    for (std::uint32_t point = 0; point < 100'000; ++point)
        zigzag.insert(zigzag.end(), {point % 40, point % 2 * 16000});
    const auto rectangle = WMF({{0x41B, 20, 40, 0, 10}});

    const struct {
        const char* Name;
        std::string File;
        const char* Message;
    } cases[] = {
        {"empty", "", "not valid"},
        {"text", "Some words, and enough of them to fill a header", "not valid"},
        {"cut short", rectangle.substr(0, rectangle.size() - 9), "not valid"},
        {"a record of no size", rectangle.substr(0, 40) + Pack({0, 0, 0x41B}, 2), "not valid"},
        {"points that are not there", EMF({{3, 0, 0, 0, 0, 1000, 1, 1}}), "not valid"},
        {"a bitmap that is not there", EMF({{81, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 0xFFFFFFF0, 0, 0}}),
         "not valid"},
        {"nothing drawn", EMF({{70, 0}}), "nothing that can be shown"},
        {"endless work", EMF({zigzag}), "too large"},
    };
    for (const auto& each : cases)
        EXPECT_THAT([&] { Sketch(each.File); },
                    testing::ThrowsMessage<EInvalidGraphic>(testing::HasSubstr(each.Message)))
            << each.Name;
}

TEST_F(Metafile, ImageDriverDrawsTheSamplesAsExpected) {
    const auto images = SampleFile("images");
    if (!images)
        GTEST_SKIP() << "QUORVEL_SAMPLES is not set";
    for (const std::string kind : {"wmf", "emf"}) {
        Shell("env -u QT_QPA_PLATFORM imagedriver " + *images + "/drawing." + kind + " ours.ppm");
        const auto difference = Shell("convert ours.ppm " + *images + "/drawing-" + kind + "-expected.png " +
                                      "-resize 41x41! -metric MAE -compare -format %[distortion] info:");
        EXPECT_LT(std::stod(difference), 0.05) << kind;
    }
}

} // namespace
