#include "platform/graphics/WindowsBitmap.h"

#include <algorithm>
#include <array>

using enum TPixelFormat;

namespace {

class EInvalidBitmap : public EInvalidGraphic {
public:
    EInvalidBitmap() : EInvalidGraphic("Bitmap image is not valid") {}
};

enum TCompression : std::uint32_t {
    biRGB = 0,
    biRLE8 = 1,
    biRLE4 = 2,
    biBitFields = 3,
    biAlphaBitFields = 6,
};

// OS/2 1.x: sizes of 16 bits, palette entries of three bytes. Every later header begins as OS/2 2.x does,
// which may end after any field from the depth on; the ones it leaves out are zero.
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t ShortestHeader = 16;
constexpr std::uint32_t LongestOS2Header = 64;
constexpr std::array WindowsHeaders{std::uint32_t{108}, std::uint32_t{124}};
constexpr std::uint32_t MasksInHeader = 52; // from the second Windows version on, red, green and blue
constexpr std::uint32_t AlphaInHeader = 56; // from the third, alpha too
constexpr std::size_t MasksAt = 40;
// Each code of two bytes draws at most 255 pixels.
constexpr std::uint64_t PixelsPerCodeByte = 128;

bool KnownHeaderSize(std::uint32_t size) {
    return size == CoreHeaderSize || (size >= ShortestHeader && size <= LongestOS2Header) ||
           std::ranges::find(WindowsHeaders, size) != WindowsHeaders.end();
}

// One of red, green, blue and alpha in a pixel of 16 or 32 bits, widened to 8 bits.
class TChannel {
public:
    explicit TChannel(std::uint32_t mask)
        : Mask(mask), Shift(mask ? std::countr_zero(mask) : 0), Largest(mask >> Shift) {
        constexpr std::uint64_t tableSize = 1 << 16;
        Table.resize(std::min(Largest + 1, tableSize));
        for (std::uint64_t value = 0; value < Table.size(); ++value)
            Table[value] = Widened(value);
    }

    std::uint8_t Of(std::uint32_t pixel) const {
        const std::uint64_t value = (pixel & Mask) >> Shift;
        return value < Table.size() ? Table[value] : Widened(value);
    }

private:
    // A narrow sample repeats its bits, so that its largest value is white; a wide one is rounded.
    std::uint8_t Widened(std::uint64_t value) const {
        const int bits = std::bit_width(Largest);
        if (bits > 8)
            return static_cast<std::uint8_t>((value * 255 + Largest / 2) / Largest);
        std::uint64_t widened = 0;
        for (int shift = 8 - bits; bits && shift > -bits; shift -= bits)
            widened |= shift >= 0 ? value << shift : value >> -shift;
        return static_cast<std::uint8_t>(widened);
    }

    std::uint32_t Mask;
    int Shift;
    std::uint64_t Largest;
    std::vector<std::uint8_t> Table; // by sample, for the samples of up to 16 bits
};

struct TLayout {
    std::uint64_t Width = 0;
    std::uint64_t Height = 0;
    bool TopDown = false; // rows are stored from the bottom up unless the height is negative
    unsigned Depth = 0;
    std::uint32_t Compression = biRGB;
    std::array<std::uint32_t, 4> Masks{}; // red, green, blue, alpha
    TPalette Palette;
    std::uint64_t PixelStart = 0;

    bool RunLengths() const { return Compression == biRLE8 || Compression == biRLE4; }
    bool Masked() const { return Depth == 16 || (Depth == 32 && Compression != biRGB); }

    bool Supported() const {
        switch (Compression) {
        case biRGB:
            return std::has_single_bit(Depth) ? Depth <= 32 : Depth == 24;
        case biRLE8:
            return Depth == 8;
        case biRLE4:
            return Depth == 4;
        case biBitFields:
        case biAlphaBitFields:
            return Depth == 16 || Depth == 32;
        default:
            return false;
        }
    }

    // The bitmap's row of the one stored at this place.
    int RowOf(std::uint64_t stored) const { return static_cast<int>(TopDown ? stored : Height - 1 - stored); }
};

std::uint32_t Field(TBytes header, std::size_t offset, std::size_t size = 4) {
    if (offset + size > header.size())
        return 0;
    TByteReader reader(header.subspan(offset));
    return size == 2 ? reader.U16() : reader.U32();
}

void ReadMasks(TLayout& layout, TBytes header, TByteReader& reader) {
    if (layout.Compression == biBitFields || layout.Compression == biAlphaBitFields) {
        if (header.size() >= MasksInHeader) {
            const std::size_t count = header.size() >= AlphaInHeader ? 4 : 3;
            for (std::size_t channel = 0; channel < count; ++channel)
                layout.Masks[channel] = Field(header, MasksAt + 4 * channel);
        } else {
            const std::size_t count = layout.Compression == biAlphaBitFields ? 4 : 3;
            for (std::size_t channel = 0; channel < count; ++channel)
                layout.Masks[channel] = reader.U32();
        }
    } else if (layout.Depth == 16) {
        layout.Masks = {0x7C00, 0x3E0, 0x1F, 0};
    } else {
        layout.Masks = {0xFF0000, 0xFF00, 0xFF, 0};
    }
}

// The palette lies between the masks and the pixels. OS/2 files often hold fewer entries than the depth
// allows, and only the pixels' offset tells how many. An offset that points into the header, as 0 does,
// leaves the pixels right after the palette.
void ReadPalette(TLayout& layout, TBytes dib, TBytes header, std::size_t start, std::uint64_t pixelOffset) {
    const std::uint64_t entry = header.size() == CoreHeaderSize ? 3 : 4;
    const std::uint64_t used = Field(header, 32);
    std::uint64_t colors = used;
    if (layout.Depth <= 8 && (used == 0 || used > std::uint64_t{1} << layout.Depth))
        colors = std::uint64_t{1} << layout.Depth;

    if (pixelOffset >= start) {
        if (pixelOffset > dib.size())
            throw EInvalidBitmap();
        colors = std::min(colors, (pixelOffset - start) / entry);
        layout.PixelStart = pixelOffset;
    } else {
        if (colors > (dib.size() - start) / entry)
            throw EInvalidBitmap();
        layout.PixelStart = start + colors * entry;
    }
    if (layout.Depth > 8)
        return;
    TByteReader reader(dib.subspan(start));
    for (std::uint64_t index = 0; index < colors; ++index) {
        const auto blue = reader.U8();
        const auto green = reader.U8();
        layout.Palette.push_back({reader.U8(), green, blue});
        reader.Skip(entry - 3);
    }
}

TLayout ReadLayout(TBytes dib, std::uint64_t pixelOffset) {
    TByteReader reader(dib);
    const auto headerSize = reader.U32();
    if (!KnownHeaderSize(headerSize))
        throw EInvalidBitmap();
    reader.Skip(headerSize - 4);
    const auto header = dib.first(headerSize);
    const bool core = headerSize == CoreHeaderSize;

    TLayout layout;
    std::int64_t height = 0;
    if (core) {
        layout.Width = Field(header, 4, 2);
        height = Field(header, 6, 2);
        layout.Depth = Field(header, 10, 2);
    } else {
        layout.Width = std::max(std::int32_t(Field(header, 4)), 0);
        height = std::int32_t(Field(header, 8));
        layout.Depth = Field(header, 14, 2);
        layout.Compression = Field(header, 16);
    }
    layout.TopDown = height < 0;
    layout.Height = std::abs(height);
    if (layout.Width == 0 || layout.Height == 0 || !layout.Supported())
        throw EInvalidBitmap();

    ReadMasks(layout, header, reader);
    ReadPalette(layout, dib, header, reader.Position(), pixelOffset);
    return layout;
}

TPixelFormat PixelFormatOf(const TLayout& layout) {
    if (layout.Depth == 1)
        return pf1bit;
    if (layout.Depth <= 8)
        return pf8bit;
    return layout.Depth == 24 ? pf24bit : pf32bit;
}

// Rows in the bitmap's own layout, and rows of 2 or 4 bits, which it holds one index to a byte.
void CopyRow(const TLayout& layout, TBytes stored, TWritableBytes row) {
    if (layout.Depth == 2 || layout.Depth == 4) {
        const unsigned perByte = 8 / layout.Depth;
        const unsigned largest = (1U << layout.Depth) - 1;
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = stored[x / perByte] >> (8 - layout.Depth * (x % perByte + 1)) & largest;
    } else {
        std::ranges::copy(stored, row.begin());
    }
}

void MaskRow(const TLayout& layout, const std::array<TChannel, 4>& channels, TBytes stored,
             TWritableBytes row) {
    const std::size_t size = layout.Depth / 8;
    TByteReader reader(stored);
    for (std::size_t x = 0; x < row.size() / 4; ++x) {
        const std::uint32_t pixel = size == 2 ? reader.U16() : reader.U32();
        row[4 * x] = channels[2].Of(pixel);
        row[4 * x + 1] = channels[1].Of(pixel);
        row[4 * x + 2] = channels[0].Of(pixel);
        row[4 * x + 3] = channels[3].Of(pixel);
    }
}

// A file cut short keeps blank the rows that it does not hold whole.
void ReadRows(TBitmap& bitmap, const TLayout& layout, TBytes pixels) {
    const auto stride = (layout.Width * layout.Depth + 31) / 32 * 4;
    const auto used = (layout.Width * layout.Depth + 7) / 8;
    const std::array channels{TChannel(layout.Masks[0]), TChannel(layout.Masks[1]), TChannel(layout.Masks[2]),
                              TChannel(layout.Masks[3])};
    for (std::uint64_t stored = 0; stored < layout.Height && stored * stride + used <= pixels.size();
         ++stored) {
        const auto source = pixels.subspan(stored * stride, used);
        const auto row = bitmap.ScanLine(layout.RowOf(stored));
        if (layout.Masked())
            MaskRow(layout, channels, source, row);
        else
            CopyRow(layout, source, row);
    }
}

// Runs of one index (RLE4: of two that alternate) and absolute runs draw from the cursor on; the end of a
// line, a delta and the end of the bitmap move it. A run past the row's end is cut there, not wrapped to the
// next row, and the pixels that no code reaches keep the palette's first colour, as other readers show them.
// Codes cut short end the picture.
void ReadRunLengths(TBitmap& bitmap, const TLayout& layout, TBytes codes) {
    const bool nibbles = layout.Compression == biRLE4;
    const auto indexOf = [nibbles](TBytes indexes, std::size_t i) {
        return nibbles ? static_cast<std::uint8_t>(i % 2 ? indexes[i / 2] & 15 : indexes[i / 2] >> 4)
                       : indexes[i];
    };
    enum : std::uint8_t { EndOfLine = 0, EndOfBitmap = 1, Delta = 2 };

    TByteReader reader(codes);
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    while (y < layout.Height && reader.Left() >= 2) {
        const auto row = bitmap.ScanLine(layout.RowOf(y));
        const auto drawn = [&](std::size_t count) {
            return x < row.size() ? std::min(count, row.size() - x) : 0;
        };
        const std::size_t count = reader.U8();
        const std::uint8_t value = reader.U8();
        if (count > 0) {
            const std::array pair{value, value};
            const auto inRow = drawn(count);
            for (std::size_t i = 0; i < inRow; ++i)
                row[x + i] = indexOf(pair, i % 2);
            x += count;
        } else if (value == EndOfLine) {
            x = 0;
            ++y;
        } else if (value == EndOfBitmap) {
            break;
        } else if (value == Delta) {
            if (reader.Left() < 2)
                break;
            x += reader.U8();
            y += reader.U8();
        } else {
            const std::size_t bytes = nibbles ? (value + 1) / 2 : value;
            const auto indexes = reader.Bytes(std::min(bytes, reader.Left()));
            const auto inRow =
                drawn(std::min<std::size_t>(value, nibbles ? 2 * indexes.size() : indexes.size()));
            for (std::size_t i = 0; i < inRow; ++i)
                row[x + i] = indexOf(indexes, i);
            x += value;
            reader.Skip(std::min<std::size_t>(bytes % 2, reader.Left())); // to a whole word
        }
    }
}

// pixelOffset is where the file's header says the pixels begin, counted from the start of the dib; fileBytes
// are all that the caller has.
void Decode(TBitmap& bitmap, TBytes dib, std::uint64_t pixelOffset, std::optional<TBytes> pixels,
            std::uint64_t fileBytes, std::uint64_t maxBytes) {
    const auto layout = ReadLayout(dib, pixelOffset);
    if (!pixels)
        pixels = dib.subspan(layout.PixelStart);
    const auto fillable =
        layout.RunLengths()
            ? CheckedProduct({layout.Width, layout.Height}, PixelsPerCodeByte * pixels->size())
            : CheckedProduct({layout.Width, layout.Height, layout.Depth}, 8 * fileBytes);
    if (!fillable)
        throw EInvalidBitmap();
    if (!CheckedProduct({layout.Width, layout.Height, 4}, maxBytes))
        throw EPictureTooLarge();

    bitmap.Clear();
    bitmap.Palette = layout.Palette;
    bitmap.HasAlpha = layout.Masked() && layout.Masks[3] != 0;
    bitmap.SetSize(layout.Width, layout.Height, PixelFormatOf(layout));
    if (layout.RunLengths())
        ReadRunLengths(bitmap, layout, *pixels);
    else
        ReadRows(bitmap, layout, *pixels);
}

} // namespace

void TWindowsBitmap::LoadFromStream(TBytes stream) {
    Clear();
    if (!TextOf(stream).starts_with("BM"))
        return Decode(*this, stream, 0, std::nullopt, stream.size(), MaxPixelBytes);

    constexpr std::size_t fileHeaderSize = 14;
    TByteReader file(stream);
    file.Skip(10); // signature, size, reserved
    const std::uint64_t offset = file.U32();
    const auto pixelOffset = offset >= fileHeaderSize ? offset - fileHeaderSize : 0;
    Decode(*this, stream.subspan(fileHeaderSize), pixelOffset, std::nullopt, stream.size(), MaxPixelBytes);
}

void ReadDIB(TBitmap& bitmap, TBytes dib, std::optional<TBytes> pixels, std::uint64_t maxBytes) {
    // The palette may only reach as far as the bytes given.
    Decode(bitmap, dib, pixels ? dib.size() : 0, pixels, dib.size() + (pixels ? pixels->size() : 0),
           maxBytes);
}
