#include "viewer/pictavo/readers/PNG.h"

#include "viewer/pictavo/decoders/LZ77.h"
#include "viewer/pictavo/readers/PNGFilters.h"

#include <algorithm>
#include <cstdlib>

struct TPNGGraphic::TPass {
    std::size_t FirstRow;
    std::size_t RowStep;
    std::uint8_t Mask; // its columns, of every eight

    std::size_t PixelsIn(std::size_t width) const {
        return width / 8 * std::popcount(Mask) +
               std::popcount(static_cast<unsigned>(Mask >> (8 - width % 8)));
    }
};

namespace {

constexpr std::string_view Signature = "\x89PNG\r\n\x1A\n";
constexpr std::uint8_t LowerCaseBit = 0x20;

std::pair<TColorModel, unsigned> ModelAndSamplesOf(unsigned colorType) {
    switch (colorType) {
    case 0:
        return {cmGray, 1};
    case 2:
        return {cmRGB, 3};
    case 3:
        return {cmIndexed, 1};
    case 4:
        return {cmGrayAlpha, 2};
    case 6:
        return {cmRGBA, 4};
    default:
        return {cmUnknown, 1};
    }
}

bool IsValidColorFormat(TColorModel model, unsigned depth) {
    const unsigned least = model == cmGray || model == cmIndexed ? 1 : 8;
    const unsigned most = model == cmIndexed ? 8 : 16;
    return model != cmUnknown && std::has_single_bit(depth) && depth >= least && depth <= most;
}

float GammaOf(TBytes chunk) {
    return static_cast<float>(TByteReader(chunk, std::endian::big).U32() / 100000.0);
}

std::uint8_t NearestIndex(const TPalette& palette, TRGB color) {
    const auto distance = [color](TRGB other) {
        return std::abs(other.Red - color.Red) + std::abs(other.Green - color.Green) +
               std::abs(other.Blue - color.Blue);
    };
    return std::ranges::min_element(palette, {}, distance) - palette.begin();
}

void Fill(TBitmap& bitmap, TRGB color) {
    const auto first = bitmap.ScanLine(0);
    if (const auto table = bitmap.ColorTable(); !table.empty()) {
        const auto index = NearestIndex(table, color);
        std::ranges::fill(first, bitmap.PixelFormat() == TPixelFormat::pf1bit ? index * 0xFF : index);
    } else {
        const std::array pixel{color.Blue, color.Green, color.Red};
        for (std::size_t offset = 0; offset < first.size(); offset += first.size() / bitmap.Width())
            CopyBytes(pixel, first.subspan(offset));
    }
    for (int row = 1; row < bitmap.Height(); ++row)
        CopyBytes(first, bitmap.ScanLine(row));
}

} // namespace

bool TPNGGraphic::ReadHeader() {
    Stream.Order = std::endian::big;
    if (Stream.Text(Signature.size()) != Signature)
        return false;
    ReadChunkHeader();
    if (!IsChunk("IHDR"))
        return false;

    TByteReader header(ReadChunkData(), std::endian::big);
    ImageInfo.Options.ioBigEndian = true;
    ImageInfo.Width = header.U32();
    ImageInfo.Height = header.U32();
    ImageInfo.BitsPerSample = header.U8();
    std::tie(ImageInfo.ColorModel, ImageInfo.SamplesPerPixel) = ModelAndSamplesOf(header.U8());
    ImageInfo.HasAlpha = ImageInfo.ColorModel == cmGrayAlpha || ImageInfo.ColorModel == cmRGBA;
    ImageInfo.Compression = header.U8() == 0 ? icLZ77 : icUnknown;
    ImageInfo.PNGFilterMethod = header.U8();
    const auto interlaceMethod = header.U8();
    ImageInfo.Interlaced = interlaceMethod != 0;
    Adam7 = interlaceMethod == 1;
    if (ImageInfo.Width == 0 || ImageInfo.Height == 0)
        return false;

    const auto afterHeader = Stream.Position();
    for (ReadChunkHeader(); !IsChunk("gAMA") && !IsChunk("IEND"); ReadChunkHeader())
        SkipChunk();
    if (IsChunk("gAMA"))
        ImageInfo.Gamma = GammaOf(ReadChunkData());
    Stream.Seek(afterHeader);
    return true;
}

void TPNGGraphic::ReadImage() {
    StartStage(SPreparing);
    if (ImageInfo.Compression != icLZ77)
        RaiseNotSupported(SCompressionScheme);

    TColorChunks colors;
    for (ReadChunkHeader(); !IsChunk("IDAT") && !IsChunk("IEND"); ReadChunkHeader()) {
        if (IsChunk("PLTE")) {
            if (CurrentChunk.Length % 3 != 0)
                Raise(SInvalidPalette);
            colors.Palette = ReadChunkData();
        } else if (IsChunk("gAMA")) {
            ApplyGamma(GammaOf(ReadChunkData()));
        } else if (IsChunk("bKGD")) {
            colors.Background = ReadChunkData();
        } else if (IsChunk("tRNS")) {
            colors.Transparency = ReadChunkData();
        } else {
            SkipAncillaryChunk();
        }
    }
    if (IsChunk("IDAT"))
        ReadImageData(colors);
    for (; !IsChunk("IEND"); ReadChunkHeader())
        SkipAncillaryChunk();
}

void TPNGGraphic::ReadChunkHeader() {
    CurrentChunk = {Stream.U32(), Stream.Text(4)};
}

bool TPNGGraphic::IsChunk(std::string_view type) const {
    return std::ranges::equal(CurrentChunk.Type, type,
                              [](char a, char b) { return ((a ^ b) & ~LowerCaseBit) == 0; });
}

TBytes TPNGGraphic::ReadChunkData() {
    const auto data = Stream.Bytes(CurrentChunk.Length);
    const auto type = BytesOf(CurrentChunk.Type);
    if (Stream.U32() != crc32_z(crc32_z(0, type.data(), type.size()), data.data(), data.size()))
        Raise(SInvalidCRC);
    return data;
}

void TPNGGraphic::SkipChunk() {
    Stream.Skip(CurrentChunk.Length + std::uint64_t{4});
}

void TPNGGraphic::SkipAncillaryChunk() {
    if (!(CurrentChunk.Type[0] & LowerCaseBit))
        RaiseGraphicError(SUnknownCriticalChunk);
    SkipChunk();
}

void TPNGGraphic::SetupPNGPixelFormat(TBytes palette) {
    if (!IsValidColorFormat(ImageInfo.ColorModel, ImageInfo.BitsPerSample))
        Raise(SInvalidColorFormat);
    SetUpBitmap();
    if (ImageInfo.ColorModel == cmIndexed && !palette.empty())
        Palette =
            ColorManager.CreateColorPalette({palette}, TColorMapLayout::cmlInterleaved3, palette.size() / 3);
}

// The colour that a pixel with these samples gets in the bitmap, gamma included. In a chunk, a sample takes
// 16 bits whatever its depth.
std::optional<TRGB> TPNGGraphic::ColorOf(TBytes chunk) {
    const bool gray = UsesPalette(ImageInfo.ColorModel);
    if (ImageInfo.ColorModel == cmIndexed || chunk.size() < (gray ? 2U : 6U))
        return std::nullopt;

    TByteReader samples(chunk, std::endian::big);
    const auto levels = ColorManager.CreateGrayPalette(false);
    const auto next = [&] {
        const unsigned sourceMax = (1U << ImageInfo.BitsPerSample) - 1;
        return levels[(samples.U16() & sourceMax) * (levels.size() - 1) / sourceMax];
    };
    return gray ? next() : TRGB{next().Red, next().Green, next().Blue};
}

// It shows where the data ends early.
void TPNGGraphic::ReadBackground(TBytes chunk) {
    Fill(*this, ColorOf(chunk).value_or(TRGB{255, 255, 255}));
}

void TPNGGraphic::ReadTransparency(TBytes chunk) {
    if (const auto color = ColorOf(chunk); color && !ImageInfo.HasAlpha) {
        TransparentColor = *color;
        Transparent = true;
    }
}

void TPNGGraphic::ReadImageData(const TColorChunks& colors) {
    static constexpr TPass everything[] = {{0, 1, 0xFF}};
    static constexpr TPass adam7[] = {{0, 8, 0x80}, {0, 8, 0x08}, {4, 8, 0x88}, {0, 4, 0x22},
                                      {2, 4, 0xAA}, {0, 2, 0x55}, {1, 2, 0xFF}};
    StartStage(STransfering);
    SetupPNGPixelFormat(colors.Palette);
    ReadBackground(colors.Background);
    ReadTransparency(colors.Transparency);

    TLZ77Decoder decoder(Z_PARTIAL_FLUSH, false);
    UnreadIDAT = {};
    for (const auto& pass : Adam7 ? std::span<const TPass>(adam7) : everything)
        if (!ReadPass(decoder, pass))
            break;
    for (; IsChunk("IDAT"); ReadChunkHeader())
        ReadChunkData();
}

// False when the data has run out.
bool TPNGGraphic::ReadPass(TLZ77Decoder& decoder, const TPass& pass) {
    const auto rowBytes = (pass.PixelsIn(ImageInfo.Width) * ImageInfo.BitsPerPixel() + 7) / 8;
    if (rowBytes == 0)
        return true;
    const unsigned bytesPerPixel = (ImageInfo.BitsPerPixel() + 7) / 8;
    // Each row begins with the type of its filter.
    const TZeroedBytes buffers(2 * (1 + rowBytes));
    auto current = buffers.Bytes().first(1 + rowBytes);
    auto prior = buffers.Bytes().last(1 + rowBytes);

    for (auto row = pass.FirstRow; row < ImageInfo.Height; row += pass.RowStep) {
        const auto size = InflateRow(decoder, current);
        if (size == 0)
            return false;
        const auto pixels = current.subspan(1, size - 1);
        ApplyPNGFilter(current[0], pixels, prior.subspan(1), bytesPerPixel);
        ColorManager.ConvertRow({pixels}, ScanLine(static_cast<int>(row)), ImageInfo.Width, pass.Mask);
        std::swap(current, prior);
        if (pass.Mask == TColorManager::EveryPixel)
            ReportRow(Adam7 ? row + pass.RowStep : row, ImageInfo.Height);
    }
    return true;
}

// Says how much of the row it filled, which is all of it unless the chunks of image data have run out.
std::size_t TPNGGraphic::InflateRow(TLZ77Decoder& decoder, TWritableBytes row) {
    std::size_t filled = 0;
    while (filled < row.size()) {
        for (; UnreadIDAT.empty(); ReadChunkHeader()) {
            if (!IsChunk("IDAT"))
                return filled;
            UnreadIDAT = ReadChunkData();
        }
        const auto done = decoder.Decode(UnreadIDAT, row.subspan(filled));
        UnreadIDAT = UnreadIDAT.subspan(done.Used);
        filled += done.Written;
        if (decoder.ZLibResult == Z_STREAM_END && (filled < row.size() || !UnreadIDAT.empty()))
            Raise(SExtraCompressedData);
        if (decoder.ZLibResult != Z_STREAM_END && decoder.ZLibResult != Z_OK)
            Raise(SCompressionError);
    }
    return filled;
}
