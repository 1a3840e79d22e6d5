#include "tests/support/ScriptedUser.h"
#include "tests/viewer/pictavo/PictureTest.h"
#include "viewer/pictavo/decoders/TIFFJPEG.h"
#include "viewer/pictavo/readers/TIFFDirectory.h"

#include <array>
#include <sstream>

using enum TTag;
using testing::ElementsAre;

namespace {

using PictavoTIFF = TPictureTest;
using PictavoTIFFSamples = TSamplePictureTest;

enum : unsigned { Byte = 1, Ascii, Short, Long, Rational, SByte, Undefined, SShort, SLong, SRational, Float };

struct TField {
    std::vector<std::uint32_t> Values; // a rational takes two, and a negative number is its bits
    unsigned Type = Short;
};

// Of one value, or of half of one for the rationals. An unknown type takes four.
int SizeOf(unsigned type) {
    constexpr std::array sizes{0, 1, 1, 2, 4, 4, 1, 1, 2, 4, 4, 4};
    return type < sizes.size() ? sizes[type] : 4;
}

// A big-endian file of two by two 8-bit grays in one strip at offset 8, but for the fields given. A field
// without values is left out.
std::string TIFF(const std::string& data, std::map<TTag, TField> fields = {}) {
    fields.insert({{ImageWidth, {{2}}},
                   {ImageLength, {{2}}},
                   {BitsPerSample, {{8}}},
                   {Compression, {{1}}},
                   {PhotometricInterpretation, {{1}}},
                   {StripOffsets, {{8}}},
                   {StripByteCounts, {{static_cast<std::uint32_t>(data.size())}}}});
    std::erase_if(fields, [](const auto& field) { return field.second.Values.empty(); });
    auto body = data;
    auto directory = Big(fields.size(), 2);
    for (const auto& [tag, field] : fields) {
        std::string values;
        for (const auto value : field.Values)
            values += Big(value, SizeOf(field.Type));
        const bool rational = field.Type == Rational || field.Type == SRational;
        directory += Big(static_cast<unsigned>(tag), 2) + Big(field.Type, 2) +
                     Big(field.Values.size() / (rational ? 2 : 1), 4) +
                     (values.size() > 4 ? Big(8 + body.size(), 4) : Patched(Zeros(4), 0, values));
        body += values;
    }
    return "MM" + Big(42, 2) + Big(8 + body.size(), 4) + body + directory;
}

const std::string Grays = Hex("10 20 30 40");

// ImageMagick writes it plainly, and tiffcp as the options say.
std::string Recoded(const std::string& source, const std::string& options) {
    return "convert " + source + " -compress none plain.tif && tiffcp " + options +
           " plain.tif out.tif && cat out.tif";
}

std::string Refused(const std::string& subject) {
    return NotSupported(subject, "TIF/TIFF");
}

// The picture of a 16-bit PPM file in a palette of 16-bit indexes. Each new colour takes an index far from
// the last, so that no entry of the map says anything of its neighbours.
std::string SixteenBitPaletteOf(const std::string& ppm) {
    std::istringstream header(ppm);
    std::string magic;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned maximum = 0;
    header >> magic >> width >> height >> maximum;
    TByteReader samples(BytesOf(ppm).subspan(static_cast<std::size_t>(header.tellg()) + 1), std::endian::big);

    std::map<std::array<unsigned, 3>, unsigned> indexes;
    std::vector<std::uint32_t> map(3 * 65536);
    std::string pixels;
    while (samples.Left() > 0) {
        const std::array<unsigned, 3> color{samples.U16(), samples.U16(), samples.U16()};
        const auto [place, added] = indexes.try_emplace(color, indexes.size() * 40503 % 65536);
        for (std::size_t n = 0; n < 3 && added; ++n)
            map[n * 65536 + place->second] = color[n];
        pixels += Big(place->second, 2);
    }
    return TIFF(pixels, {{ImageWidth, {{width}}},
                         {ImageLength, {{height}}},
                         {BitsPerSample, {{16}}},
                         {PhotometricInterpretation, {{3}}},
                         {ColorMap, {map}}});
}

class PictavoTIFFCodings : public TPictureTest, public testing::WithParamInterface<const char*> {};

TEST_P(PictavoTIFFCodings, EveryPhotometricAndDepth) {
    const std::string options = GetParam();
    const std::string withAlpha = " alpha.pgm -alpha off -compose copy_opacity -composite";
    std::vector<TMadeCase> cases{
        {"gray.pgm", "gray.pgm"},
        {"deep.pgm", "deep.pgm", 1},
        {"gray.pgm" + withAlpha, "gray.pgm"},
        {"deep.pgm" + withAlpha + " -depth 16", "deep.pgm", 1},
        {"colors200.ppm -type palette", "plain.tif", 1},
        {"color.ppm", "color.ppm"},
        {"deep.ppm", "deep.ppm", 1},
        {"color.ppm" + withAlpha, "color.ppm"},
        {"color.ppm -colorspace CMYK", "color.ppm", 2},
        {"color.ppm -colorspace YCbCr", "color.ppm", 2},
        {"deep.ppm -colorspace CMYK", "deep.ppm", 1},
    };
    if (options.find(":2") == std::string::npos) // the predictor is for whole bytes
        cases.insert(cases.end(), {{"bits.pbm -depth 1", "bits.pbm"},
                                   {"gray2.pgm -depth 2", "gray2.pgm"},
                                   {"gray4.pgm -depth 4", "gray4.pgm"},
                                   {"colors4.ppm -type palette -depth 2", "plain.tif", 1},
                                   {"colors16.ppm -type palette -depth 4", "plain.tif", 1}});
    for (auto& test : cases)
        test.Command = Recoded(test.Command, options);
    ExpectMade("tif", cases);
}

// In both byte orders and both fill orders, in one strip and in many.
INSTANTIATE_TEST_SUITE_P(, PictavoTIFFCodings,
                         testing::Values("-c none -B -r 5", "-c none -L -f lsb2msb", "-c packbits -L -r 1",
                                         "-c lzw -B -f lsb2msb", "-c lzw:2 -L -r 4",
                                         "-c zip -L -r 7 -f lsb2msb", "-c zip:2 -B"));

TEST_F(PictavoTIFF, WhiteIsZeroLongLZWStripsAndJPEG) {
    ExpectMade("tif", {
                          {"pamtotiff -miniswhite gray.pgm", "gray.pgm"},
                          {Recoded("rose: -resize 300% -depth 8", "-c lzw -r 1000"), "plain.tif"},
                          {Recoded("color.ppm", "-c jpeg -r 16"), "out.tif", 1},
                          {Recoded("color.ppm", "-c jpeg -r 32 -B"), "out.tif", 1},
                      });
}

TEST_F(PictavoTIFF, FaxWithRunsOfEveryLength) {
    // A triangle: row y has y black pixels, and the rest in white.
    const std::size_t size = 2704;
    std::string page = Format("P4 %zu %zu\n", size, size);
    for (std::size_t y = 0; y < size; ++y)
        page += std::string(y / 8, '\xFF') + static_cast<char>(0xFF00 >> y % 8) + Zeros(size / 8 - y / 8 - 1);
    WriteFile("page.pbm", page);
    Shell("pamtotiff -g3 page.pbm >page.tif");
    const auto& bitmap = Load("page.tif");
    for (std::size_t y = 0; y < size; ++y)
        ASSERT_EQ(TextOf(bitmap.ScanLine(static_cast<int>(y))),
                  page.substr(page.size() - (size - y) * size / 8, size / 8))
            << y;

    ExpectMade("tif", {{Recoded("bits.pbm -depth 1", "-c g3:1d:fill -r 3 -f lsb2msb"), "bits.pbm"},
                       {Recoded("bits.pbm -depth 1", "-c g3:1d -r 1 -B"), "bits.pbm"}});
}

TEST_F(PictavoTIFF, TagsAndDamage) {
    const auto color = [](unsigned photometric, const char* pixel, std::map<TTag, TField> fields) {
        fields.insert({{ImageWidth, {{1}}},
                       {ImageLength, {{1}}},
                       {SamplesPerPixel, {{3}}},
                       {PhotometricInterpretation, {{photometric}}}});
        return TIFF(Hex(pixel), fields);
    };
    ExpectBuilt(
        "tif",
        {
            {"strips of their own heights",
             TIFF(Grays, {{ImageWidth, {{1}}},
                          {ImageLength, {{4}}},
                          {RowsPerStrip, {{2, 1}}},
                          {StripOffsets, {{10, 9, 8}}}}),
             "30 / 40 / 20 / 10"},
            {"a strip beyond the file", TIFF(Grays, {{RowsPerStrip, {{1}}}, {StripOffsets, {{9999, 10}}}}),
             "00 00 / 30 40"},
            {"a short strip keeps nothing of the last",
             TIFF(Hex("011020 0030"), {{Compression, {{32773}}},
                                       {RowsPerStrip, {{1}}},
                                       {StripOffsets, {{8, 11}}},
                                       {StripByteCounts, {{3, 2}}}}),
             "10 20 / 30 00"},
            {"no predictor without compression", TIFF(Grays, {{Predictor, {{2}}}}), "10 20 / 30 40"},
            {"an unknown field type", TIFF(Grays, {{SamplesPerPixel, {{9}, 99}}}), "10 20 / 30 40"},
            {"a width in a byte", TIFF(Grays, {{ImageWidth, {{2}, Byte}}}), "10 20 / 30 40"},
            {"YCbCr, and weights with denominator 0",
             color(6, "ff80ff",
                   {{YCbCrSubSampling, {{1, 1}}}, {YCbCrCoefficients, {{1, 2, 1, 0, 1, 4}, Rational}}}),
             "ffa4ff"},
            {"Lab", color(8, "ff0000", {}), "ff"},
            {"premultiplied alpha", color(2, "402000 80", {{SamplesPerPixel, {{4}}}, {ExtraSamples, {{1}}}}),
             "804000"},
            {"a palette beside alpha",
             color(3, "01 00",
                   {{SamplesPerPixel, {{2}}}, {ExtraSamples, {{2}}}, {ColorMap, {{0, 65535, 0, 0, 0, 0}}}}),
             "ff0000"},
            {"a colour map shorter than the depth allows",
             TIFF(Hex("1b"), {{ImageWidth, {{4}}},
                              {ImageLength, {{1}}},
                              {BitsPerSample, {{2}}},
                              {PhotometricInterpretation, {{3}}},
                              {ColorMap, {{65535, 0, 0, 0, 65535, 0, 0, 0, 65535}}}}),
             "ff0000 00ff00 0000ff 00"},
            {"no photometric tag, gray", TIFF(Grays, {{PhotometricInterpretation, {}}}), "ef df / cf bf"},
            {"no photometric tag, gray and alpha",
             color(0, "1080",
                   {{SamplesPerPixel, {{2}}}, {ExtraSamples, {{2}}}, {PhotometricInterpretation, {}}}),
             "ef"},
            {"no photometric tag, RGB", color(0, "102030", {{PhotometricInterpretation, {}}}), "102030"},
            {"no photometric tag, RGB and alpha",
             color(0, "10203040", {{SamplesPerPixel, {{4}}}, {PhotometricInterpretation, {}}}), "102030"},
            {"no photometric tag, two samples",
             color(0, "1020", {{SamplesPerPixel, {{2}}}, {PhotometricInterpretation, {}}}),
             "Sample count per pixel does not correspond to the given color scheme."},
            {"more depths than samples", color(2, "102030", {{BitsPerSample, {{8, 8, 8, 1}}}}), "102030"},
            {"more sample formats than samples", TIFF(Grays, {{SampleFormat, {{1, 2}}}}), "10 20 / 30 40"},
            {"no compression tag", TIFF(Grays, {{Compression, {}}}), "10 20 / 30 40"},
            {"word-aligned fax",
             TIFF(Hex("35c0 7000"),
                  {{BitsPerSample, {{1}}}, {Compression, {{32771}}}, {PhotometricInterpretation, {{0}}}}),
             "00 00 / ff ff"},

            {"magic", Patched(TIFF(Grays), 3, "!"), InvalidFormat("TIF/TIFF")},
            {"a width in undefined bytes", TIFF(Grays, {{ImageWidth, {{2}, Undefined}}}),
             InvalidFormat("TIF/TIFF")},
            {"tiles", TIFF(Grays, {{TileWidth, {{16}}}, {TileLength, {{16}}}}), Refused("Tiled images are")},
            {"one tile tag", TIFF(Grays, {{TileWidth, {{16}}}}), "10 20 / 30 40"},
            {"BigTIFF", Patched(TIFF(Grays), 2, Big(43, 2)), Refused("The BigTIFF layout is")},
            {"size", TIFF(Grays, {{ImageWidth, {{65535}}}, {ImageLength, {{65535}}}}), TooLarge},
            {"too few counts", TIFF(Grays, {{Compression, {{5}}}, {StripOffsets, {{8, 10}}}}),
             InvalidFormat("TIF/TIFF")},
            {"the same data again and again",
             TIFF(Zeros(999),
                  {{Compression, {{32773}}}, {StripOffsets, {{8, 8}}}, {StripByteCounts, {{999, 999}}}}),
             InvalidFormat("TIF/TIFF")},
            {"a mask", TIFF(Grays, {{PhotometricInterpretation, {{4}}}}),
             "Color conversion failed. Could not find a proper method."},
            {"compression 0", TIFF(Grays, {{Compression, {{0}}}}), Refused("The compression scheme is")},
            {"group 4", TIFF(Grays, {{Compression, {{4}}}}), Refused("The compression scheme is")},
            {"two-dimensional group 3", TIFF(Grays, {{Compression, {{3}}}, {T4Options, {{1}}}}),
             Refused("The compression scheme is")},
            {"group 3 that may hold uncompressed rows",
             TIFF(Grays, {{Compression, {{3}}}, {T4Options, {{6}}}}), Refused("The compression scheme is")},
            {"old LZW", TIFF(Hex("0021"), {{Compression, {{5}}}}), Refused("The compression scheme is")},
            {"planes", color(2, "", {{PlanarConfiguration, {{2}}}}), Refused("Separate color planes are")},
            {"subsampling", color(6, "", {}), Refused("Subsampling is")},
            {"signed", TIFF(Grays, {{SampleFormat, {{2}}}}), Refused("The sample format is")},
            {"12 bits", TIFF(Grays, {{BitsPerSample, {{12}}}}), Refused("The color depth is")},
            {"4-bit RGB", color(2, "", {{BitsPerSample, {{4, 4, 4}}}}), Refused("The color depth is")},
            {"mixed depths", color(2, "", {{BitsPerSample, {{8, 16, 8}}}}), Refused("The color depth is")},
            {"predictor 3", TIFF(Grays, {{Compression, {{5}}}, {Predictor, {{3}}}}),
             Refused("The predictor is")},
        });
}

// Of 13 by 9 pixels, each of its own index, or of YCbCr samples all equal to it for the subsampling, and a
// field that is shown as ImageMagick shows it, or one that ImageMagick finds fault with and that refuses the
// file. The colour map's values lie between 256 and 32767, or below 128 for the types of bytes, unless the
// field gives them.
struct TTypedCase {
    const char* Name;
    unsigned Bits; // of each index
    TTag Tag;
    TField Field;
    bool Shown;
};

// Colours of 8 bits, or of 16 bits whose high bit is clear.
std::vector<std::uint32_t> ColorMapOf(unsigned bits, bool narrow) {
    std::vector<std::uint32_t> values;
    for (std::uint32_t n = 0; n < 3U << bits; ++n) {
        const auto value = 256 + n * 7919 % 32512;
        values.push_back(narrow ? value >> 8 : value);
    }
    return values;
}

std::string TypedFile(const TTypedCase& test) {
    const std::uint32_t entries = 1U << test.Bits;
    const bool narrow = test.Field.Type == Byte || test.Field.Type == SByte;
    const TField map = test.Tag == ColorMap ? TField{ColorMapOf(test.Bits, narrow), test.Field.Type}
                                            : TField{ColorMapOf(test.Bits, false)};
    const bool ycbcr = test.Tag == YCbCrSubSampling;
    const std::uint32_t samples = ycbcr ? 3 : 1;
    const std::uint32_t strip = 3 * 13 * samples * test.Bits / 8;
    std::string pixels;
    for (std::uint32_t pixel = 0; pixel < 13 * 9 * samples; ++pixel)
        pixels += Big(pixel / samples * 557 % entries, static_cast<int>(test.Bits / 8));
    std::map<TTag, TField> fields{{ImageWidth, {{13}}},
                                  {ImageLength, {{9}}},
                                  {BitsPerSample, {std::vector(samples, test.Bits)}},
                                  {SamplesPerPixel, {{samples}}},
                                  {PhotometricInterpretation, {{ycbcr ? 6U : 3U}}},
                                  {ColorMap, ycbcr ? TField() : map},
                                  {RowsPerStrip, {{3}}},
                                  {StripOffsets, {{8, 8 + strip, 8 + 2 * strip}}},
                                  {StripByteCounts, {{strip, strip, strip}}}};
    fields[test.Tag] =
        test.Field.Values.empty() ? TField{fields[test.Tag].Values, test.Field.Type} : test.Field;
    return TIFF(pixels, fields);
}

TEST_F(PictavoTIFF, TagsAreReadByTheirTypes) {
    const TTypedCase cases[] = {
        {"a map of shorts", 8, ColorMap, {{}, Short}, true},
        {"a map of longs", 8, ColorMap, {{}, Long}, true},
        {"a map of signed shorts", 8, ColorMap, {{}, SShort}, true},
        {"a map of signed longs", 8, ColorMap, {{}, SLong}, true},
        {"a map of bytes", 8, ColorMap, {{}, Byte}, true},
        {"a map of signed bytes", 8, ColorMap, {{}, SByte}, true},
        {"16-bit indexes in a map of longs", 16, ColorMap, {{}, Long}, true},
        {"16-bit indexes in a map of bytes", 16, ColorMap, {{}, Byte}, true},
        {"colours of 8 bits in a map of shorts", 8, ColorMap, {ColorMapOf(8, true), Short}, true},
        {"offsets in shorts", 8, StripOffsets, {{}, Short}, true},
        {"rows in a byte", 8, RowsPerStrip, {{3}, Byte}, true},
        {"a depth in a long", 8, BitsPerSample, {{8}, Long}, true},
        {"photometric in a byte", 8, PhotometricInterpretation, {{3}, Byte}, true},
        {"subsampling in bytes", 8, YCbCrSubSampling, {{1, 1}, Byte}, true},
        {"subsampling in longs", 8, YCbCrSubSampling, {{1, 1}, Long}, true},
        {"a width in a long", 8, ImageWidth, {{13}, Long}, true},
        {"samples in a byte", 8, SamplesPerPixel, {{1}, Byte}, true},
        {"compression in a long", 8, Compression, {{1}, Long}, true},
        {"fill order in a signed short", 8, FillOrder, {{1}, SShort}, true},

        {"a map beyond 16 bits", 8, ColorMap, {std::vector<std::uint32_t>(768, 65536), Long}, false},
        {"a negative map value", 8, ColorMap, {std::vector<std::uint32_t>(768, 0xFFFF), SShort}, false},
        {"a map of undefined bytes", 8, ColorMap, {{}, Undefined}, false},
        {"a map of text", 8, ColorMap, {std::vector<std::uint32_t>(768, 'a'), Ascii}, false},
        {"a map of rationals", 8, ColorMap, {std::vector<std::uint32_t>(1536, 1), Rational}, false},
        {"a map of floats", 8, ColorMap, {std::vector<std::uint32_t>(768, 0x3F800000), Float}, false},
        {"offsets in rationals", 8, StripOffsets, {{8, 1, 47, 1, 86, 1}, Rational}, false},
        {"photometric in text", 8, PhotometricInterpretation, {{'3'}, Ascii}, false},
        {"subsampling beyond a byte", 8, YCbCrSubSampling, {{257, 257}, Short}, false},
        {"subsampling in rationals", 8, YCbCrSubSampling, {{1, 1, 1, 1}, Rational}, false},
        {"a width in a float", 8, ImageWidth, {{0x41500000}, Float}, false},
        {"samples in text", 8, SamplesPerPixel, {{'1'}, Ascii}, false},
        {"compression in a rational", 8, Compression, {{1, 1}, Rational}, false},
        {"a negative compression", 8, Compression, {{0xFFFF}, SShort}, false},
        {"planes in a float", 8, PlanarConfiguration, {{0x3F800000}, Float}, false},
        {"a tile width in a rational", 8, TileWidth, {{16, 1}, Rational}, false},
        {"a predictor in text", 8, Predictor, {{'1'}, Ascii}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        WriteFile("typed.tif", TypedFile(test));
        const auto theirs = Shell("convert typed.tif null: 2>&1 || true");
        if (test.Shown) {
            ASSERT_EQ(theirs, "");
            ExpectLooksLike(Load("typed.tif"), "typed.tif", 1);
        } else {
            EXPECT_THAT(theirs, testing::Not(testing::IsEmpty()));
            EXPECT_EQ(OutcomeOf("typed.tif"), InvalidFormat("TIF/TIFF"));
        }
    }
}

// Each pixel takes the colour of its own index in the whole map, of which a palette could hold no more
// than 256 entries.
TEST_F(PictavoTIFF, SixteenBitPaletteShowsTheColoursOfTheWholeMap) {
    MakeOriginals();
    WriteFile("palette.tif", SixteenBitPaletteOf(ReadFile("deep.ppm")));
    ASSERT_GT(std::stoi(Shell("convert palette.tif -format %k info:")), 256);
    // In both byte orders, in one strip and in many, compressed or not.
    for (const char* options : {"-c none -B", "-c none -L -r 5", "-c lzw -L -r 4", "-c zip:2 -B -r 3"}) {
        SCOPED_TRACE(options);
        Shell(Format("tiffcp %s palette.tif out.tif", options));
        ExpectLooksLike(Load("out.tif"), "out.tif", 1);
    }
}

TEST_F(PictavoTIFF, ResolutionAndAlphaAreAsDeclared) {
    const auto& info = Load("tif", TIFF(Grays, {{XResolution, {{100, 1}, Rational}},
                                                {YResolution, {{7, 0}, Rational}},
                                                {ResolutionUnit, {{3}}}}))
                           .ImageInfo;
    EXPECT_FLOAT_EQ(info.XResolution, 254);
    EXPECT_EQ(info.YResolution, 0);
    for (const std::uint32_t extra : {0, 2})
        EXPECT_EQ(Load("tif", TIFF(Grays, {{SamplesPerPixel, {{4}}},
                                           {PhotometricInterpretation, {{2}}},
                                           {ExtraSamples, {{extra}}}}))
                      .HasAlpha,
                  extra == 2);
}

TEST_F(PictavoTIFF, JPEGFailures) {
    TScriptedUser user;
    Shell("convert rose: -resize '16x32!' -sampling-factor 2x2 -strip strip.jpg");
    const auto strip = ReadFile("strip.jpg");
    const auto file = [&](std::map<TTag, TField> fields) {
        fields.insert({{ImageWidth, {{16}}},
                       {ImageLength, {{32}}},
                       {SamplesPerPixel, {{3}}},
                       {Compression, {{7}}},
                       {PhotometricInterpretation, {{6}}}});
        return TIFF(strip, fields);
    };
    std::vector<std::uint32_t> stripBytes;
    for (const unsigned char byte : strip)
        stripBytes.push_back(byte);
    ExpectBuilt(
        "tif",
        {
            {"size", file({{ImageWidth, {{17}}}}), "Improper JPEG strip/tile size."},
            {"components", file({{SamplesPerPixel, {{4}}}}), "Improper JPEG component count."},
            {"precision", file({{BitsPerSample, {{16}}}}), "Improper JPEG data precision."},
            {"sampling", file({{YCbCrSubSampling, {{2, 1}}}}), "Improper JPEG sampling factors."},
            {"tables that are an image", file({{JPEGTables, {stripBytes, Undefined}}}),
             "Bogus JPEG tables field."},
            {"the same in shorts", file({{JPEGTables, {stripBytes, Short}}}), "Bogus JPEG tables field."},
            {"tables in shorts beyond a byte", file({{JPEGTables, {{0xFF, 0xD8, 0x1FF, 0xD9}, Short}}}),
             InvalidFormat("TIF/TIFF")},
        });
    // Samples are interleaved unless the file says otherwise.
    ExpectLooksLike(Load("tif", file({})), "strip.jpg", 1);

    Shell(Recoded("rose:", "-c jpeg:r -r 16") + " >rgb.tif");
    EXPECT_THAT(OutcomeOf("rgb.tif"), testing::StartsWith("JPEG error #"));
    EXPECT_THAT(user.Texts(), ElementsAre());

    const auto cut = static_cast<std::uint32_t>(strip.size() - 40);
    EXPECT_EQ(Load("tif", file({{ImageLength, {{64}}},
                                {RowsPerStrip, {{32}}},
                                {StripOffsets, {{8, 8}}},
                                {StripByteCounts, {{cut, cut}}}}))
                  .Height(),
              64);
    EXPECT_THAT(user.Texts(), ElementsAre("JPEG decompression error. Unexpected end of input."));
}

// Rows are written whole, so room for part of one would be overrun.
TEST_F(PictavoTIFF, JPEGStripIntoRoomForPartOfARow) {
    Shell("convert rose: -resize '16x16!' -sampling-factor 1x1 -strip strip.jpg");
    const auto strip = ReadFile("strip.jpg");
    TImageProperties image;
    image.Width = image.Height = 16;
    image.RowsPerStrip = {16};
    image.SamplesPerPixel = 3;
    image.BitsPerSample = 8;
    image.ColorModel = cmYCbCr;
    image.YCbCrSubsampling = {1, 1};
    TTIFFJPEGDecoder decoder(image);
    const TByteArray source(strip.begin(), strip.end());
    TByteArray rows(15 * 16 * 3 + 1);
    EXPECT_THAT([&] { decoder.Decode(source, rows); },
                testing::ThrowsMessage<EGraphicCompression>("Fractional JPEG scanline unsupported."));
    rows.resize(16 * 16 * 3);
    EXPECT_EQ(decoder.Decode(source, rows).Written, rows.size());
}

TEST_F(PictavoTIFF, EPSShowsItsPreview) {
    const auto header = [](unsigned offset) {
        return Hex("c5d0d3c6") + Zeros(16) + Little(offset, 4) + Zeros(6);
    };
    ExpectBuilt("eps", {
                           {"after the PostScript", header(34) + "%!PS" + TIFF(Grays), "10 20 / 30 40"},
                           {"no preview", header(0) + "%!PS",
                            NotSupported("Files without a TIFF preview are", "EPS")},
                           {"plain PostScript", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 1 1\n",
                            NotSupported("Files without a TIFF preview are", "EPS")},
                           {"neither", "%PS" + Zeros(40), InvalidFormat("EPS")},
                       });
}

TEST_F(PictavoTIFFSamples, LookAsImageMagickShowsThem) {
    for (const auto* name : {"fax-group3.tif", "fax-huffman.tif"})
        ExpectLooksLike(Load(Sample(name)), Sample(name));
    EXPECT_EQ(OutcomeOf(Sample("fax-group3-2d.tif")), Refused("The compression scheme is"));

    Shell("tail -c +31 " + Sample("preview.eps") + " >preview.tif");
    ExpectLooksLike(Load(Sample("preview.eps")), "preview.tif");

    // Its last strip is damaged, and tifftopnm loses the last run of some rows.
    Shell("cp " + Sample("thunderscan.tif") +
          R"( thunder.tif && chmod u+w thunder.tif && tiffset -s 257 320 thunder.tif
        imagedriver thunder.tif ours.ppm && pamcut -width 1400 ours.ppm >ours-cut.ppm
        tifftopnm thunder.tif | pampick 0 | pamcut -width 1400 | pamdepth 255 | ppmtoppm | cmp - ours-cut.ppm)");
}

} // namespace
