#include "platform/gui/pictures/QtGraphics.h"

#include "platform/graphics/WindowsBitmap.h"
#include "platform/gui/pictures/QtImages.h"
#include "tests/support/Sandbox.h"

namespace {

class QtGraphics : public TSandboxTest {
protected:
    QtGraphics() { Shell("convert rose: -resize 37x23! rose.ppm"); }

    // As it looks on black.
    static QImage Blended(const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
};

TEST_F(QtGraphics, ImageDriverShowsWhatImageMagickShows) {
    const struct {
        const char* Options;
        const char* File;
        const char* Reference = "";
    } cases[] = {
        {"-monochrome BMP3:", "mono.bmp"},
        {"+dither -colors 11 BMP3:", "sixteen.bmp"},
        {"+dither -colors 99 -compress None BMP3:", "palette.dib", "BMP:"},
        {"+dither -colors 99 -compress RLE BMP3:", "packed.rle", "BMP:"},
        {"BMP3:", "true.BMP"},
        {"BMP2:", "old.bmp"},
        {"-posterize 2 -type TrueColor -define bmp:subtype=RGB565 ", "high.bmp"},
        {"", "true.ico"},
        {"+dither -colors 11 ", "sixteen.ico"},
        {"-resize 256x256! ", "large.ico"},
        {"", "plain.jpg"},
        {"-sampling-factor 2x2 -interlace plane ", "progressive.jpeg"},
        {"-colorspace Gray JPEG:", "gray.jfif"},
    };
    for (const auto& [options, file, reference] : cases) {
        Shell(std::string("convert rose.ppm ") + options + file);
        Shell(std::string("imagedriver ") + file + " ours.ppm");
        EXPECT_EQ(TryShell(std::string("compare -metric AE ours.ppm ") + reference + file + " null:").Output,
                  "0")
            << file;
    }
}

TEST_F(QtGraphics, AlphaIsKept) {
    Shell("convert rose.ppm -alpha set -channel A -fx '(i+1)/w' +channel -depth 8 "
          "-write alpha.bmp alpha.ico");
    const auto rgba = Shell("convert alpha.bmp RGBA:-");
    const QImage expected(BytesOf(rgba).data(), 37, 23, QImage::Format_RGBA8888);

    TWindowsBitmap bitmap;
    bitmap.LoadFromFile("alpha.bmp");
    EXPECT_EQ(Blended(ToQImage(bitmap, expected.rect())), Blended(expected));
    TIcon icon;
    icon.LoadFromFile("alpha.ico");
    EXPECT_EQ(Blended(ToQImage(icon, expected.rect())), Blended(expected));
}

TEST_F(QtGraphics, AnIconShowsItsLargestImage) {
    Shell("convert xc:red[16x16!] xc:lime[48x48!] xc:blue[32x32!] three.ico");
    TIcon icon;
    icon.LoadFromFile("three.ico");
    EXPECT_EQ(icon.Width(), 48);
    EXPECT_EQ(icon.RowColors(0)[0], (TRGB{0, 255, 0}));
}

TEST_F(QtGraphics, PixelsThatAFileLacksAreBlank) {
    Shell("convert rose.ppm -alpha set alpha.bmp");
    auto withoutMasks = ReadFile("alpha.bmp");
    withoutMasks[30] = 0; // which makes Qt announce one format and read another
    for (const auto& file : {ReadFile("alpha.bmp"), withoutMasks}) {
        TWindowsBitmap bitmap;
        bitmap.LoadFromStream(BytesOf(file)); // leaves its pixels in freed memory
        bitmap.LoadFromStream(BytesOf(file).first(file.size() - 100));
        EXPECT_THAT(bitmap.RowColors(0), testing::Each(TRGB{}));
    }
}

TEST_F(QtGraphics, BadFilesAreRefusedWithAMessage) {
    const struct {
        const char* Command;
        const char* File;
        const char* Message;
    } cases[] = {
        {"convert rose.ppm PNG:-", "png.bmp", "Bitmap image is not valid"},
        {"convert rose.ppm PNG:-", "png.ico", "Icon image is not valid"},
        {"convert rose.ppm PNG:-", "png.jpg", "JPEG image is not valid"},
        {"true", "empty.jpg", "JPEG image is not valid"},
        {"convert rose.ppm BMP:- | head -c 999", "cut.bmp", "Bitmap image is not valid"},
        {"convert rose.ppm BMP:- | head -c 20", "header.bmp", "Stream read error"},
        {"convert rose.ppm ICO:- | head -c 999", "cut.ico", "Icon image is not valid"},
        {R"(convert rose.ppm JPEG:- | LC_ALL=C sed 's/\x08\x00\x17\x00\x25/\x08\xF0\x00\xF0\x00/')",
         "huge.jpg", "Cannot load image. The picture is too large."},
    };
    for (const auto& [command, file, message] : cases) {
        Shell(std::string("{ ") + command + "; } >" + file);
        const auto result = TryShell(std::string("imagedriver ") + file);
        EXPECT_EQ(result.ExitCode, 1) << file;
        EXPECT_THAT(result.Output, testing::EndsWith(message + std::string("\n"))) << file;
    }
}

} // namespace
