#include "platform/graphics/Bitmap.h"

#include <climits>

using enum TPixelFormat;

namespace {

unsigned StoredBits(TPixelFormat format) {
    switch (format) {
    case pf1bit:
        return 1;
    case pf4bit:
    case pf8bit:
        return 8;
    case pf15bit:
        return 16;
    case pf24bit:
        return 24;
    case pf32bit:
        return 32;
    default:
        throw EInvalidGraphic("Invalid pixel format");
    }
}

TPalette GrayRamp() {
    TPalette ramp(256);
    for (std::uint8_t level = 0; auto& color : ramp) {
        color = {level, level, level};
        ++level;
    }
    return ramp;
}

TRGB ColorOf15Bits(unsigned word) {
    const auto widen = [](unsigned five) { return static_cast<std::uint8_t>(five << 3 | five >> 2); };
    return {widen(word >> 10 & 31), widen(word >> 5 & 31), widen(word & 31)};
}

} // namespace

TPalette SystemPalette16() {
    return {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
            {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
            {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
}

std::size_t TBitmap::CheckedSize(std::uint64_t rowBytes, std::uint64_t rows) {
    const auto size = CheckedProduct({rowBytes, rows}, MaxPixelBytes);
    if (!size)
        throw EPictureTooLarge();
    return *size;
}

void TBitmap::SetSize(std::uint64_t width, std::uint64_t height, TPixelFormat format) {
    const auto rowBytes = (width * StoredBits(format) + 7) / 8;
    if (width > INT_MAX || height > INT_MAX)
        throw EPictureTooLarge();
    Pixels = TZeroedBytes(CheckedSize((rowBytes + 3) / 4 * 4, height));
    Format = format;
    Columns = static_cast<int>(width);
    Rows = static_cast<int>(height);
    RowBytes = rowBytes;
}

void TBitmap::Clear() {
    SetSize(0, 0, pf24bit);
    Palette.clear();
    HasAlpha = Transparent = false;
}

TPalette TBitmap::ColorTable() const {
    if (StoredBits(Format) > 8)
        return {};
    auto table = Palette;
    if (table.empty())
        table = Format == pf1bit   ? TPalette{{0, 0, 0}, {255, 255, 255}}
                : Format == pf4bit ? SystemPalette16()
                                   : GrayRamp();
    table.resize(Format == pf1bit ? 2 : Format == pf4bit ? 16 : 256);
    return table;
}

std::vector<TRGB> TBitmap::RowColors(int row) const {
    const auto line = ScanLine(row);
    const auto table = ColorTable();
    const std::size_t step = StoredBits(Format) / 8;
    std::vector<TRGB> colors(Columns);
    for (std::size_t x = 0; x < colors.size(); ++x) {
        if (Format == pf1bit)
            colors[x] = table[line[x / 8] >> (7 - x % 8) & 1];
        else if (step == 1)
            colors[x] = table[line[x]];
        else if (step == 2)
            colors[x] = ColorOf15Bits(line[2 * x] | line[2 * x + 1] << 8);
        else
            colors[x] = {line[step * x + 2], line[step * x + 1], line[step * x]};
    }
    return colors;
}
