#include "tests/viewer/pictavo/PictureTest.h"

#include <algorithm>
#include <cstdlib>

#include <zlib.h>

std::string Hex(std::string_view digits) {
    std::string packed(digits);
    std::erase(packed, ' ');
    std::string bytes;
    for (std::size_t at = 0; at < packed.size(); at += 2)
        bytes += static_cast<char>(std::stoi(packed.substr(at, 2), nullptr, 16));
    return bytes;
}

std::string Zeros(std::size_t count) {
    return std::string(count, '\0');
}

std::string Little(std::uint64_t value, int size) {
    std::string bytes;
    for (; size > 0; --size, value >>= 8)
        bytes += static_cast<char>(value);
    return bytes;
}

std::string Big(std::uint64_t value, int size) {
    auto bytes = Little(value, size);
    std::ranges::reverse(bytes);
    return bytes;
}

std::string Deflated(std::string_view data) {
    TByteArray packed(compressBound(data.size()));
    uLongf size = packed.size();
    compress(packed.data(), &size, BytesOf(data).data(), data.size());
    return std::string(TextOf(packed).substr(0, size));
}

std::string Patched(std::string bytes, std::size_t offset, std::string_view patch) {
    return bytes.replace(offset, patch.size(), patch);
}

std::string Describe(const TBitmap& bitmap) {
    std::string text;
    for (int row = 0; row < bitmap.Height(); ++row) {
        text += row > 0 ? "/ " : "";
        for (const auto& [red, green, blue] : bitmap.RowColors(row))
            text += red == green && green == blue ? Format("%02x ", red)
                                                  : Format("%02x%02x%02x ", red, green, blue);
    }
    return std::string(Trim(text));
}

std::string InvalidFormat(const std::string& format) {
    return "Cannot load image. Invalid or unexpected " + format + " image format.";
}

std::string NotSupported(const std::string& subject, const std::string& format) {
    return "Cannot load image. " + subject + " not supported for " + format + " files.";
}

TPictureTest::TPictureTest() {
    // On pictures this small and a busy machine, ImageMagick's threads only wait for each other.
    setenv("MAGICK_THREAD_LIMIT", "1", 1);
}

void TPictureTest::MakeOriginals() {
    // The flat corner gives the run-length coders something to do.
    Shell(R"(set -e
        convert rose: -depth 16 -resize '37x23!' -fill '#dc5014' -draw 'rectangle 20,0 36,5' deep.ppm
        pamdepth 255 deep.ppm >color.ppm
        ppmtopgm deep.ppm >deep.pgm
        pamdepth 255 deep.pgm >gray.pgm
        pamdepth 15 deep.pgm >gray4.pgm
        pamdepth 3 deep.pgm >gray2.pgm
        pgmtopbm -threshold -value 0.4 gray.pgm >bits.pbm
        pamflip -lr gray.pgm >alpha.pgm
        for count in 2 4 16 200; do convert color.ppm +dither -colors $count colors$count.ppm; done)");
}

const TPictavoGraphic& TPictureTest::Load(const std::string& fileName) {
    Picture = LoadPicture(fileName);
    return dynamic_cast<const TPictavoGraphic&>(*Picture.Graphic);
}

const TPictavoGraphic& TPictureTest::Load(const std::string& extension, std::string_view content) {
    WriteFile("picture." + extension, content);
    return Load("picture." + extension);
}

std::string TPictureTest::OutcomeOf(const std::string& fileName) {
    try {
        return Describe(Load(fileName));
    } catch (const Exception& error) {
        return error.what();
    }
}

void TPictureTest::ExpectLooksLike(const TBitmap& bitmap, const std::string& original, int tolerance) {
    const auto size =
        Shell("convert -quiet " + original + " -alpha off -depth 8 -print '%w %h' rgb:expected");
    ASSERT_EQ(Format("%d %d", bitmap.Width(), bitmap.Height()), size);
    const auto expected = ReadFile("expected");
    TByteReader samples(BytesOf(expected));
    int largestDifference = 0;
    for (int row = 0; row < bitmap.Height(); ++row)
        for (const auto& color : bitmap.RowColors(row))
            for (const int sample : {color.Red, color.Green, color.Blue})
                largestDifference = std::max(largestDifference, std::abs(sample - samples.U8()));
    EXPECT_LE(largestDifference, tolerance);
}

void TPictureTest::ExpectMade(const std::string& extension, const std::vector<TMadeCase>& cases) {
    MakeOriginals();
    for (const auto& [command, original, tolerance] : cases) {
        SCOPED_TRACE(command);
        const auto name = "picture." + extension;
        Shell(Format("(%s) >%s", command.c_str(), name.c_str()));
        EXPECT_NO_THROW(ExpectLooksLike(Load(name), original, tolerance));
    }
}

void TPictureTest::ExpectBuilt(const std::string& extension, const std::vector<TBuiltCase>& cases) {
    for (const auto& [name, file, outcome] : cases) {
        WriteFile("picture." + extension, file);
        EXPECT_EQ(OutcomeOf("picture." + extension), outcome) << name;
    }
}

void TSamplePictureTest::SetUp() {
    if (!SampleFile("images"))
        GTEST_SKIP() << "QUORVEL_SAMPLES is not set";
}

std::string TSamplePictureTest::Sample(const std::string& name) {
    return SampleFile("images/" + name).value_or("");
}
