#include "viewer/pictavo/readers/Targa.h"

#include "viewer/pictavo/decoders/RunLength.h"

#include <algorithm>

namespace {

// An image type is one of these, with RunLengthFlag or without.
constexpr unsigned ColorMapped = 1;
constexpr unsigned TrueColor = 2;
constexpr unsigned Gray = 3;
constexpr unsigned RunLengthFlag = 8;

constexpr unsigned RightToLeftFlag = 0x10;
constexpr unsigned TopToBottomFlag = 0x20;

unsigned KindOf(unsigned imageType) {
    return imageType & ~RunLengthFlag;
}

unsigned BytesFor(unsigned bits) {
    return (bits + 7) / 8;
}

void Mirror(TWritableBytes row, std::size_t pixelSize) {
    std::ranges::reverse(row);
    for (std::size_t offset = 0; offset < row.size(); offset += pixelSize)
        std::ranges::reverse(row.subspan(offset, pixelSize));
}

} // namespace

// The format has no signature, so there is no header to refuse.
bool TTargaGraphic::ReadHeader() {
    Header = {Stream.U8(), Stream.U8(), Stream.U8(), Stream.U16(), Stream.U16(), Stream.U8()};
    Stream.Skip(4); // the place on the screen
    ImageInfo.Width = Stream.U16();
    ImageInfo.Height = Stream.U16();
    Header.PixelDepth = Stream.U8();
    Header.ImageDescriptor = Stream.U8();

    const auto describe = [this](TColorModel model, unsigned bits, unsigned samples) {
        ImageInfo.ColorModel = model;
        ImageInfo.BitsPerSample = bits;
        ImageInfo.SamplesPerPixel = samples;
    };
    const bool gray = KindOf(Header.ImageType) == Gray;
    if (Header.PixelDepth == 8)
        describe(gray ? cmGray : cmIndexed, 8, 1);
    else if (Header.PixelDepth == 16 && gray)
        describe(cmGrayAlpha, 8, 2);
    else if (Header.PixelDepth == 15 || Header.PixelDepth == 16)
        describe(cmRGB, 5, 3);
    else if (Header.PixelDepth == 24)
        describe(cmRGB, 8, 3);
    else if (Header.PixelDepth == 32)
        describe(cmRGBA, 8, 4);
    else
        describe(cmUnknown, 8, 0);
    ImageInfo.Compression = Header.ImageType >= 9 && Header.ImageType <= 11 ? icRLE : icNone;
    return true;
}

void TTargaGraphic::ReadImage() {
    StartStage(SPreparing);
    ColorManager.SetSourceSamplesPerPixel(ImageInfo.SamplesPerPixel); // refuses the depths without a model
    RefuseOtherKinds();

    Stream.Skip(Header.IDLength);
    const bool hasColorMap = Header.ColorMapType == 1;
    const auto colorMap =
        Stream.Bytes(hasColorMap ? Header.ColorMapLength * BytesFor(Header.ColorMapEntrySize) : 0);
    const std::size_t rowSize = ImageInfo.Width * BytesFor(Header.PixelDepth);
    const auto size = CheckedSize(rowSize, ImageInfo.Height);
    const bool packed = ImageInfo.Compression == icRLE;
    const auto data = Stream.Bytes(packed ? Stream.Left() : size);

    SetUpTargaBitmap();
    if (hasColorMap && ImageInfo.ColorModel == cmIndexed)
        Palette = PaletteOf(colorMap);
    if (!packed)
        return TransferPixels(data, rowSize);
    // All at once, because a packet may run on into the next row.
    const TZeroedBytes buffer(size);
    const auto done = TTargaRLEDecoder(Header.PixelDepth).Decode(data, buffer.Bytes());
    TransferPixels(buffer.Bytes().first(done.Written), rowSize);
}

void TTargaGraphic::RefuseOtherKinds() const {
    const auto kind = KindOf(Header.ImageType);
    if (kind == 32 || kind == 33) // Huffman and delta coding
        RaiseNotSupported(SCompressionScheme);
    if (kind != ColorMapped && kind != TrueColor && kind != Gray)
        Raise(SInvalidImage);
    if (kind != TrueColor && !UsesPalette(ImageInfo.ColorModel))
        RaiseNotSupported(SColorDepth);
    if (const auto interleaving = Header.ImageDescriptor >> 6; interleaving == 1 || interleaving == 2)
        RaiseNotSupported(SInterleaving);
}

void TTargaGraphic::SetUpTargaBitmap() {
    if (ImageInfo.BitsPerSample == 8)
        return SetUpBitmap();
    // No row is converted to five bits a sample, but none needs to be.
    ColorManager.SetTargetBitsPerSample(ImageInfo.BitsPerSample);
    SetSize(ImageInfo.Width, ImageInfo.Height, ColorManager.PixelFormatFor());
}

TPalette TTargaGraphic::PaletteOf(TBytes colorMap) const {
    TPalette palette;
    if (const auto entrySize = BytesFor(Header.ColorMapEntrySize); entrySize == 3 || entrySize == 4) {
        const auto layout =
            entrySize == 3 ? TColorMapLayout::cmlInterleaved3 : TColorMapLayout::cmlInterleaved4;
        palette = ColorManager.CreateColorPalette({colorMap}, layout, Header.ColorMapLength, true);
    } else if (entrySize == 2) {
        const auto widen = [](unsigned five) { return static_cast<std::uint8_t>(five << 3); };
        for (TByteReader entries(colorMap); entries.Left() > 0;) {
            const unsigned entry = entries.U16();
            palette.push_back({widen(entry >> 10 & 31), widen(entry >> 5 & 31), widen(entry & 31)});
        }
    } else {
        Raise(SInvalidColorFormat);
    }
    // The map need not begin with the colour of index 0.
    palette.insert(palette.begin(), Header.ColorMapOrigin, {});
    palette.resize(std::min<std::size_t>(palette.size(), 256));
    return palette;
}

void TTargaGraphic::TransferPixels(TBytes pixels, std::size_t rowSize) {
    const auto order = Header.ImageDescriptor & TopToBottomFlag ? TRowOrder::TopDown : TRowOrder::BottomUp;
    TransferRows(order, [&](std::size_t row, TWritableBytes scanLine) {
        const auto source = PartOf(pixels, row * rowSize, rowSize);
        if (source.empty())
            return;
        if (ImageInfo.ColorModel == cmGrayAlpha)
            ColorManager.ConvertRow({source}, scanLine, Width());
        else
            CopyBytes(source, scanLine); // laid out as the bitmap's
        if (Header.ImageDescriptor & RightToLeftFlag)
            Mirror(scanLine, scanLine.size() / Width());
    });
}
