// Pixels in memory, top row first, laid out so that a window can show them without a copy.
// A descendant supplies the file format by overriding LoadFromStream.
#pragma once

#include "platform/graphics/Graphic.h"
#include "platform/graphics/ZeroedBytes.h"

#include <vector>

enum class TPixelFormat {
    pf1bit,  // a palette index in each bit, the leftmost pixel in the highest
    pf4bit,  // an index below 16 in each byte: nothing can show two pixels to a byte
    pf8bit,  // an index in each byte
    pf15bit, // little-endian words 0rrrrrgggggbbbbb
    pf24bit, // the bytes blue, green, red
    pf32bit, // the bytes blue, green, red, alpha
    pfCustom // none of these; no bitmap has it
};

struct TRGB {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    bool operator==(const TRGB&) const = default;
};

using TPalette = std::vector<TRGB>;

// The sixteen standard colours of a PC's screen.
TPalette SystemPalette16();

class EPictureTooLarge : public EInvalidGraphic {
public:
    EPictureTooLarge() : EInvalidGraphic("Cannot load image. The picture is too large.") {}
};

class TBitmap : public TGraphic {
public:
    static constexpr std::uint64_t MaxPixelBytes = 1 << 30;
    // The size of so many rows. More than MaxPixelBytes are refused with EInvalidGraphic.
    static std::size_t CheckedSize(std::uint64_t rowBytes, std::uint64_t rows);

    int Width() const override { return Columns; }
    int Height() const override { return Rows; }
    TPixelFormat PixelFormat() const { return Format; }

    // Replaces the pixels by zeros, within the limit of CheckedSize.
    void SetSize(std::uint64_t width, std::uint64_t height, TPixelFormat format);
    // Back to the empty bitmap, without palette or transparency.
    void Clear();

    // A row without its padding. Rows begin Stride() bytes apart, which is a multiple of 4.
    TWritableBytes ScanLine(int row) { return Pixels.Bytes().subspan(row * Stride(), RowBytes); }
    TBytes ScanLine(int row) const { return Pixels.Bytes().subspan(row * Stride(), RowBytes); }
    std::size_t Stride() const { return (RowBytes + 3) / 4 * 4; }

    // A colour for every index of the pixel format: the palette, filled up with black. Without a palette,
    // black and white, the system's sixteen colours or 256 grays. Empty for the formats without indexes.
    TPalette ColorTable() const;
    // The colours of one row, alpha and transparency ignored.
    std::vector<TRGB> RowColors(int row) const;

    TPalette Palette;
    bool HasAlpha = false;    // the fourth byte of pf32bit is alpha, not premultiplied; else it means nothing
    bool Transparent = false; // pixels of TransparentColor are see-through
    TRGB TransparentColor;

private:
    TZeroedBytes Pixels;
    TPixelFormat Format = TPixelFormat::pf24bit;
    int Columns = 0;
    int Rows = 0;
    std::size_t RowBytes = 0;
};
