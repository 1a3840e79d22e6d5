#include "platform/graphics/WindowsBitmap.h"

#include "tests/support/Sandbox.h"

#include <algorithm>
#include <bit>
#include <sstream>

namespace {

std::string Little(std::uint64_t value, int bytes) {
    std::string packed;
    for (int i = 0; i < bytes; ++i)
        packed += static_cast<char>(value >> 8 * i);
    return packed;
}

struct TSource {
    int Width = 0;
    int Height = 0;
    std::vector<TRGB> Colors; // top row first
};

enum TCompression : std::uint32_t { RGB = 0, RLE8 = 1, RLE4 = 2, BitFields = 3 };

// How a case stores its picture. Without masks, pixels of 16 and 32 bits are 5-5-5 and 8-8-8.
struct TLayout {
    std::uint32_t HeaderSize = 40;
    unsigned Depth = 24;
    std::uint32_t Compression = RGB;
    std::vector<std::uint32_t> Masks; // red, green, blue and perhaps alpha
    bool TopDown = false;
    bool FileHeader = true;
    enum {
        Full,
        OnlyUsed,
        Counted
    } Palette = Full; // OnlyUsed: their number known only from the pixels' offset
};

class WindowsBitmap : public TSandboxTest {
protected:
    static TSource Picture(const std::string& options) {
        const auto size = Shell("convert rose: " + options + " -format '%w %h' info:");
        TSource source;
        std::istringstream(size) >> source.Width >> source.Height;
        const auto rgb = Shell("convert rose: " + options + " -depth 8 RGB:-");
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            source.Colors.push_back(
                {std::uint8_t(rgb[i]), std::uint8_t(rgb[i + 1]), std::uint8_t(rgb[i + 2])});
        return source;
    }

    // What ImageMagick shows of a file, top row first.
    static std::vector<TRGB> Shown(const std::string& file) {
        const auto rgb = Shell("convert " + file + " -alpha off -depth 8 RGB:-");
        std::vector<TRGB> colors;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
            colors.push_back({std::uint8_t(rgb[i]), std::uint8_t(rgb[i + 1]), std::uint8_t(rgb[i + 2])});
        return colors;
    }

    // Empty when the file is refused.
    static std::vector<TRGB> Loaded(const std::string& file) {
        TWindowsBitmap bitmap;
        try {
            bitmap.LoadFromFile(file);
        } catch (const Exception& error) {
            ADD_FAILURE() << file << ": " << error.what();
        }
        std::vector<TRGB> colors;
        for (int row = 0; row < bitmap.Height(); ++row)
            std::ranges::copy(bitmap.RowColors(row), std::back_inserter(colors));
        return colors;
    }

    static std::string Encoded(const TSource& source, const TLayout& layout);
};

std::string IndexRow(const std::vector<std::uint8_t>& indexes, unsigned depth) {
    std::string row((indexes.size() * depth + 7) / 8, '\0');
    for (std::size_t x = 0; x < indexes.size(); ++x)
        row[x * depth / 8] =
            static_cast<char>(row[x * depth / 8] | indexes[x] << (8 - depth - x * depth % 8));
    return row;
}

// Runs of one index, each row closed by the end of a line.
std::string RunLengthRow(const std::vector<std::uint8_t>& indexes, bool nibbles) {
    std::string codes;
    for (std::size_t x = 0; x < indexes.size();) {
        std::size_t run = 1;
        while (x + run < indexes.size() && indexes[x + run] == indexes[x] && run < 255)
            ++run;
        codes += static_cast<char>(run);
        codes += static_cast<char>(nibbles ? indexes[x] * 17 : indexes[x]);
        x += run;
    }
    return codes + std::string(2, '\0');
}

std::uint32_t Masked(TRGB color, const std::vector<std::uint32_t>& masks) {
    std::uint32_t pixel = 0;
    const std::uint8_t samples[] = {color.Red, color.Green, color.Blue, 255};
    for (std::size_t channel = 0; channel < masks.size(); ++channel) {
        if (masks[channel] == 0)
            continue;
        const auto shift = std::countr_zero(masks[channel]);
        const std::uint64_t largest = masks[channel] >> shift;
        pixel |= static_cast<std::uint32_t>((samples[channel] * largest + 127) / 255) << shift;
    }
    return pixel;
}

std::string WindowsBitmap::Encoded(const TSource& source, const TLayout& layout) {
    const bool indexed = layout.Depth <= 8;
    std::vector<TRGB> palette;
    if (indexed)
        for (const auto color : source.Colors)
            if (std::ranges::find(palette, color) == palette.end())
                palette.push_back(color);
    EXPECT_LE(palette.size(), indexed ? 1U << layout.Depth : 0);
    const bool core = layout.HeaderSize == 12;
    std::string colors;
    for (const auto color : palette)
        colors += std::string{char(color.Blue), char(color.Green), char(color.Red)} +
                  (core ? "" : std::string(1, '\0'));
    if (indexed && layout.Palette == TLayout::Full)
        colors.resize((core ? 3 : 4) << layout.Depth, '\0');

    auto masks = layout.Masks;
    if (masks.empty())
        masks = layout.Depth == 16 ? std::vector<std::uint32_t>{0x7C00, 0x3E0, 0x1F}
                                   : std::vector<std::uint32_t>{0xFF0000, 0xFF00, 0xFF};
    std::string pixels;
    for (int stored = 0; stored < source.Height; ++stored) {
        const int y = layout.TopDown ? stored : source.Height - 1 - stored;
        std::string row;
        std::vector<std::uint8_t> indexes;
        for (int x = 0; x < source.Width; ++x) {
            const auto color = source.Colors[y * source.Width + x];
            if (indexed)
                indexes.push_back(
                    static_cast<std::uint8_t>(std::ranges::find(palette, color) - palette.begin()));
            else if (layout.Depth == 24)
                row += std::string{char(color.Blue), char(color.Green), char(color.Red)};
            else
                row += Little(Masked(color, masks), int(layout.Depth / 8));
        }
        if (indexed)
            row = IndexRow(indexes, layout.Depth);
        if (layout.Compression == RLE8 || layout.Compression == RLE4)
            pixels += RunLengthRow(indexes, layout.Compression == RLE4);
        else
            pixels += row + std::string(-row.size() % 4, '\0');
    }
    if (layout.Compression == RLE8 || layout.Compression == RLE4)
        pixels += std::string("\0\1", 2);

    std::string header = Little(layout.HeaderSize, 4);
    if (core) {
        header += Little(source.Width, 2) + Little(source.Height, 2) + Little(1, 2) + Little(layout.Depth, 2);
    } else {
        header += Little(source.Width, 4) + Little(layout.TopDown ? -source.Height : source.Height, 4) +
                  Little(1, 2) + Little(layout.Depth, 2);
        for (const auto field : {layout.Compression, std::uint32_t(pixels.size()), 2835U, 2835U,
                                 std::uint32_t(layout.Palette == TLayout::Counted ? palette.size() : 0)})
            header += Little(field, 4);
        header.resize(std::min<std::size_t>(header.size(), layout.HeaderSize));
    }
    std::string maskFields;
    for (const auto mask : layout.Masks)
        maskFields += Little(mask, 4);
    if (layout.HeaderSize >= 52) {
        header.resize(40, '\0');
        header += maskFields;
        maskFields.clear();
    }
    header.resize(layout.HeaderSize, '\0');

    const auto dib = header + maskFields + colors;
    if (!layout.FileHeader)
        return dib + pixels;
    const auto offset = 14 + dib.size();
    return "BM" + Little(offset + pixels.size(), 4) + Little(0, 4) + Little(offset, 4) + dib + pixels;
}

TEST_F(WindowsBitmap, EveryLayoutShowsWhatImageMagickShows) {
    // Odd widths, so that rows need padding. The reference is the file itself unless ImageMagick cannot
    // read its layout, or reads it wrongly: then the same picture in the plain layout of 24 bits.
    const auto rose = Picture("-resize 13x7!");
    const auto eight = Picture("-resize 13x7! -posterize 2");
    const auto two = Picture("-resize 13x7! -monochrome");
    constexpr bool Itself = true;
    const struct {
        const char* Name;
        const TSource& Source;
        TLayout Layout;
        bool AgainstItself = !Itself;
    } cases[] = {
        {"top-down", rose, {.TopDown = true}, Itself},
        {"top-down-8", eight, {.Depth = 8, .TopDown = true}, Itself},
        {"v2-565",
         rose,
         {.HeaderSize = 52, .Depth = 16, .Compression = BitFields, .Masks = {0xF800, 0x7E0, 0x1F}},
         Itself},
        {"v3-8888",
         rose,
         {.HeaderSize = 56,
          .Depth = 32,
          .Compression = BitFields,
          .Masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
         Itself},
        {"565", rose, {.Depth = 16, .Compression = BitFields, .Masks = {0xF800, 0x7E0, 0x1F}}, Itself},
        {"555", rose, {.Depth = 16}, Itself},
        {"444", eight, {.Depth = 16, .Compression = BitFields, .Masks = {0xF00, 0xF0, 0xF}}},
        {"888", rose, {.Depth = 32, .Compression = BitFields, .Masks = {0xFF0000, 0xFF00, 0xFF}}, Itself},
        {"888-reversed",
         rose,
         {.Depth = 32, .Compression = BitFields, .Masks = {0xFF, 0xFF00, 0xFF0000}},
         Itself},
        {"11-11-10", rose, {.Depth = 32, .Compression = BitFields, .Masks = {0xFFE00000, 0x1FFC00, 0x3FF}}},
        {"10-10-10", rose, {.Depth = 32, .Compression = BitFields, .Masks = {0x3FF00000, 0xFFC00, 0x3FF}}},
        {"32", rose, {.Depth = 32}, Itself},
        {"v4-24", rose, {.HeaderSize = 108}, Itself},
        {"v5-4", eight, {.HeaderSize = 124, .Depth = 4}, Itself},
        {"1", two, {.Depth = 1}, Itself},
        {"4", eight, {.Depth = 4}, Itself},
        {"rle8", eight, {.Depth = 8, .Compression = RLE8}, Itself},
        {"rle4", eight, {.Depth = 4, .Compression = RLE4}, Itself},
        {"os2-1", two, {.HeaderSize = 12, .Depth = 1}, Itself},
        {"os2-8-short-palette", eight, {.HeaderSize = 12, .Depth = 8, .Palette = TLayout::OnlyUsed}},
        {"info-4-short-palette", eight, {.Depth = 4, .Palette = TLayout::OnlyUsed}},
        {"colours-counted", eight, {.Depth = 8, .Palette = TLayout::Counted}, Itself},
        {"os2-2-16", rose, {.HeaderSize = 16}},
        {"os2-2-64", eight, {.HeaderSize = 64, .Depth = 8}},
        {"bare.dib", rose, {.FileHeader = false}},
        {"bare-8.dib", eight, {.Depth = 8, .FileHeader = false}},
        {"bare-counted.dib", eight, {.Depth = 4, .FileHeader = false, .Palette = TLayout::Counted}},
    };
    for (const auto& [name, source, layout, itself] : cases) {
        const auto file = std::string(name) + (std::string_view(name).ends_with(".dib") ? "" : ".bmp");
        WriteFile(file, Encoded(source, layout));
        WriteFile("plain.bmp", Encoded(source, {}));
        const auto expected = Shown(itself ? file : "plain.bmp");
        EXPECT_EQ(expected.size(), source.Colors.size()) << name;
        EXPECT_EQ(Loaded(file), expected) << name;
    }
}

TEST_F(WindowsBitmap, ImageMagicksFilesShowAsItShowsThem) {
    Shell("convert rose: -resize 37x23! rose.ppm");
    for (const auto* options :
         {"-define bmp:format=bmp2", "-define bmp:format=bmp3", "-define bmp:format=bmp4",
          "-type TrueColor -define bmp:subtype=RGB565",
          "+dither -colors 99 -compress RLE -define bmp:format=bmp3",
          "+dither -colors 16 -define bmp:format=bmp2", "-monochrome -define bmp:format=bmp4"}) {
        Shell(std::string("convert rose.ppm ") + options + " made.bmp");
        EXPECT_EQ(Loaded("made.bmp"), Shown("made.bmp")) << options;
    }
}

// Two rows of six, and what they show worked out by hand. A run past the end of the row is cut there, not
// wrapped into the next one; the pixels that a delta or the end of the codes leave undrawn show the palette's
// first colour.
TEST_F(WindowsBitmap, RunLengthsAreClippedToTheRowAndMayLeavePixelsUndrawn) {
    const TPalette palette{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    const struct {
        const char* Name;
        unsigned Depth;
        std::string Codes;
        const char* Shown; // indexes, top row first
    } cases[] = {
        {"run past the end, delta, absolute run past the end", 8,
         std::string("\x09\x01\0\0\0\x02\x02\0\x02\x03\0\x03\x01\x02\x03\0\0\x01", 18), "003312111111"},
        {"the same in nibbles", 4, std::string("\x09\x12\0\0\0\x03\x31\x20\0\x02\x01\0\x01\x03\0\x01", 16),
         "312000121212"},
        {"a delta past the end of the row, then runs", 8,
         std::string("\x02\x01\0\x02\x05\0\x02\x02\0\x03\0\0\x01\x02\0\0\x06\x03\0\x01", 20), "333333110000"},
        {"absolute run past the end, codes cut short", 8,
         std::string("\0\x09\1\2\3\1\2\3\1\2\3\0\0\0\x02\x02", 16), "220000123123"},
    };
    std::string colors;
    for (const auto color : palette)
        colors += std::string{char(color.Blue), char(color.Green), char(color.Red), '\0'};
    for (const auto& [name, depth, codes, shown] : cases) {
        const auto offset = 14 + 40 + colors.size();
        std::string file = "BM";
        for (const auto& [value, size] :
             std::initializer_list<std::pair<std::uint64_t, int>>{{offset + codes.size(), 4},
                                                                  {0, 4},
                                                                  {offset, 4},
                                                                  {40, 4},
                                                                  {6, 4},
                                                                  {2, 4},
                                                                  {1, 2},
                                                                  {depth, 2},
                                                                  {depth == 8 ? RLE8 : RLE4, 4},
                                                                  {codes.size(), 4},
                                                                  {0, 8},
                                                                  {palette.size(), 4},
                                                                  {0, 4}})
            file += Little(value, size);
        WriteFile("runs.bmp", file.append(colors).append(codes));
        std::vector<TRGB> expected;
        for (const char* index = shown; *index; ++index)
            expected.push_back(palette[*index - '0']);
        EXPECT_EQ(Loaded("runs.bmp"), expected) << name;
    }
}

TEST_F(WindowsBitmap, TheAlphaOfTheThirdHeaderIsKept) {
    const auto source = Picture("-resize 5x3!");
    WriteFile("alpha.bmp", Encoded(source, {.HeaderSize = 56,
                                            .Depth = 16,
                                            .Compression = BitFields,
                                            .Masks = {0xF00, 0xF0, 0xF, 0xF000}}));
    TWindowsBitmap bitmap;
    bitmap.LoadFromFile("alpha.bmp");
    EXPECT_TRUE(bitmap.HasAlpha);
    EXPECT_EQ(bitmap.ScanLine(0)[3], 255);
    WriteFile(
        "opaque.bmp",
        Encoded(source,
                {.HeaderSize = 52, .Depth = 16, .Compression = BitFields, .Masks = {0xF00, 0xF0, 0xF}}));
    bitmap.LoadFromFile("opaque.bmp");
    EXPECT_FALSE(bitmap.HasAlpha);
}

TEST_F(WindowsBitmap, DamagedFilesAreRefusedBeforeTheyTakeMemory) {
    const TSource source{3, 2, std::vector<TRGB>(6)};
    const auto good = Encoded(source, {});
    const auto goodRuns = Encoded(TSource{3, 2, std::vector<TRGB>(6)}, {.Depth = 8, .Compression = RLE8});
    const auto with = [](std::string file, std::size_t offset, const std::string& bytes) {
        return file.replace(offset, bytes.size(), bytes);
    };
    const struct {
        const char* Name;
        std::string File;
        const char* Message = "Bitmap image is not valid";
    } cases[] = {
        {"header of 13 bytes", with(good, 14, Little(13, 4))},
        {"header of 80 bytes", with(good, 14, Little(80, 4))},
        {"no width", with(good, 18, Little(0, 4))},
        {"negative width", with(good, 18, Little(-3, 4))},
        {"no height", with(good, 22, Little(0, 4))},
        {"depth of 3", with(good, 28, Little(3, 2))},
        {"JPEG inside", with(good, 30, Little(4, 4))},
        {"run lengths of 24 bits", with(good, 30, Little(RLE8, 4))},
        {"bit fields of 8 bits", with(goodRuns, 30, Little(BitFields, 4))},
        {"pixels past the end", with(good, 10, Little(good.size() + 1, 4))},
        {"huge, uncompressed", with(with(good, 18, Little(30000, 4)), 22, Little(30000, 4))},
        {"huge, run-length", with(with(goodRuns, 18, Little(30000, 4)), 22, Little(30000, 4))},
        {"PNG", Shell("convert rose: PNG:-")},
        {"header cut short", good.substr(0, 30), "Stream read error"},
    };
    for (const auto& [name, file, message] : cases) {
        WriteFile("damaged.bmp", file);
        TWindowsBitmap bitmap;
        try {
            bitmap.LoadFromFile("damaged.bmp");
            ADD_FAILURE() << name << " was loaded";
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), message) << name;
        }
    }
}

} // namespace
