// What the tests of the readers share: pictures made by other programs, files built byte by byte, and the
// loading of both.
#pragma once

#include "tests/support/Sandbox.h"
#include "viewer/pictavo/Pictavo.h"
#include "viewer/pictavo/PictavoGraphic.h"

// "0a ff10" gives three bytes.
std::string Hex(std::string_view digits);
std::string Zeros(std::size_t count);
// A number in so many bytes.
std::string Little(std::uint64_t value, int size);
std::string Big(std::uint64_t value, int size);
std::string Deflated(std::string_view data);
// The bytes, with others written over them.
std::string Patched(std::string bytes, std::size_t offset, std::string_view patch);

// All of a bitmap's colours: a gray as "7f", any other as "ff8000", blanks between pixels, " / " between
// rows.
std::string Describe(const TBitmap& bitmap);

// The library's messages, written out.
std::string InvalidFormat(const std::string& format);
std::string NotSupported(const std::string& subject, const std::string& format);
inline const std::string ReadError = "Stream read error";
inline const std::string TooLarge = "Cannot load image. The picture is too large.";

// A command that writes a picture to standard output, and the file that it must look like.
struct TMadeCase {
    std::string Command;
    std::string Original;
    int Tolerance = 0; // for each sample
};

// A file, and what Describe says of it or else the message that refuses it.
struct TBuiltCase {
    std::string Name;
    std::string File;
    std::string Outcome;
};

class TPictureTest : public TSandboxTest {
protected:
    TPictureTest();

    // Of 37 by 23 pixels: color.ppm, deep.ppm and deep.pgm (16 bits), gray.pgm, gray4.pgm and gray2.pgm (so
    // many bits), bits.pbm, colors2.ppm, colors4.ppm, colors16.ppm and colors200.ppm, and alpha.pgm.
    static void MakeOriginals();

    // The graphic lives until the next load.
    const TPictavoGraphic& Load(const std::string& fileName);
    const TPictavoGraphic& Load(const std::string& extension, std::string_view content);
    std::string OutcomeOf(const std::string& fileName);

    // The original is read by ImageMagick.
    static void ExpectLooksLike(const TBitmap& bitmap, const std::string& original, int tolerance = 0);
    void ExpectMade(const std::string& extension, const std::vector<TMadeCase>& cases);
    void ExpectBuilt(const std::string& extension, const std::vector<TBuiltCase>& cases);

private:
    TPictavo Library;
    TPicture Picture;
};

// Skips without the folder of real files from other programs.
class TSamplePictureTest : public TPictureTest {
protected:
    void SetUp() override;
    static std::string Sample(const std::string& name);
};
