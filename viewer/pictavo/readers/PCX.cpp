#include "viewer/pictavo/readers/PCX.h"

#include "viewer/pictavo/decoders/RunLength.h"

#include <bit>

using enum TPixelFormat;

namespace {

constexpr unsigned VersionWithoutPalette = 3;
constexpr unsigned GrayPaletteInfo = 2;

// The 256 colours that may follow the pixels, behind a mark.
constexpr std::size_t PaletteBlockSize = 1 + 768;
constexpr std::uint8_t PaletteBlockMark = 12;

// Both ends belong to the image.
std::uint32_t Extent(unsigned least, unsigned most) {
    return most >= least ? most - least + 1 : 0;
}

// Each plane holds one bit of the index, the first plane the lowest.
void MergeBitPlanes(TBytes planes, std::size_t planeSize, TWritableBytes scanLine) {
    for (unsigned plane = 0; plane < 4; ++plane) {
        const auto bits = PartOf(planes, plane * planeSize, planeSize);
        for (std::size_t x = 0; x < scanLine.size() && x / 8 < bits.size(); ++x)
            scanLine[x] |= (bits[x / 8] >> (7 - x % 8) & 1) << plane;
    }
}

} // namespace

bool TPCXGraphic::ReadHeader() {
    TByteReader header(Stream.Bytes(128));
    if (const auto manufacturer = header.U8(); manufacturer != 10 && manufacturer != 205)
        return false;
    Header.Version = header.U8();
    ImageInfo.Compression = header.U8() == 1 ? icRLE : icNone;
    ImageInfo.BitsPerSample = header.U8();
    const auto left = header.U16();
    const auto top = header.U16();
    ImageInfo.Width = Extent(left, header.U16());
    ImageInfo.Height = Extent(top, header.U16());
    ImageInfo.XResolution = header.U16();
    ImageInfo.YResolution = header.U16();
    Header.ColorMap = header.Bytes(48);
    header.Skip(1);
    ImageInfo.SamplesPerPixel = header.U8();
    Header.BytesPerLine = header.U16();
    Header.PaletteInfo = header.U16();
    ImageInfo.ColorModel = ImageInfo.BitsPerPixel() <= 8 ? cmIndexed : cmRGB;
    return true;
}

void TPCXGraphic::ReadImage() {
    StartStage(SPreparing);
    SetUpPCXBitmap();

    const auto size = CheckedSize(ImageInfo.SamplesPerPixel * Header.BytesPerLine, ImageInfo.Height);
    const TZeroedBytes buffer(size);
    const auto unpack = [&](TBytes data) {
        if (ImageInfo.Compression == icRLE) // all at once, because a run may go on into the next row
            return TPCXRLEDecoder().Decode(data, buffer.Bytes());
        const auto copied = CopyBytes(data, buffer.Bytes());
        return TDecoded{copied, copied};
    };

    const auto data = Stream.Bytes(Stream.Left());
    auto done = unpack(data);
    // The mark alone proves nothing: where the pixels end just with the file, it is one of them.
    TBytes paletteBlock;
    const bool onlyPixels = done.Used == data.size() && done.Written == size;
    if (PixelFormat() == pf8bit && !onlyPixels && data.size() >= PaletteBlockSize &&
        data.last(PaletteBlockSize)[0] == PaletteBlockMark) {
        paletteBlock = data.last(PaletteBlockSize);
        if (const auto pixelData = data.first(data.size() - PaletteBlockSize); done.Used > pixelData.size())
            done = unpack(pixelData);
    }

    Palette = ChoosePalette(paletteBlock);
    TransferPixels(buffer.Bytes().first(done.Written));
}

void TPCXGraphic::SetUpPCXBitmap() {
    const auto planes = ImageInfo.SamplesPerPixel;
    const auto bits = ImageInfo.BitsPerSample;
    if (planes == 4 && bits == 1)
        SetUpBitmap(cmIndexed, 4, 1);
    else if ((planes == 1 && std::has_single_bit(bits) && bits <= 8) || (planes == 3 && bits == 8))
        SetUpBitmap();
    else
        Raise(SInvalidColorFormat);
    if (Header.BytesPerLine < ImageInfo.BytesPerPlaneRow())
        Raise(SInvalidImage);
}

TPalette TPCXGraphic::ChoosePalette(TBytes paletteBlock) const {
    const auto colors = [this](TBytes map, std::size_t count) {
        return ColorManager.CreateColorPalette({map}, TColorMapLayout::cmlInterleaved3, count);
    };
    if (PixelFormat() == pf24bit)
        return {};
    // One bit is black and white, whatever the writer left in the colour map.
    if (PixelFormat() == pf1bit)
        return ColorManager.CreateGrayPalette(false);
    if (Header.Version == VersionWithoutPalette)
        return SystemPalette16();
    if (!paletteBlock.empty())
        return colors(paletteBlock.subspan(1), 256);
    if (Header.PaletteInfo == GrayPaletteInfo)
        return ColorManager.CreateGrayPalette(false);
    return PixelFormat() == pf4bit ? colors(Header.ColorMap, 16) : TPalette();
}

void TPCXGraphic::TransferPixels(TBytes rows) {
    const auto planeSize = Header.BytesPerLine;
    const auto planes = ImageInfo.SamplesPerPixel;
    if (planes == 1)
        TransferInterleaved(rows, planeSize);
    else if (planes == 3)
        TransferPlanes(
            TRowOrder::TopDown, planes, [&](unsigned plane, std::size_t row, TWritableBytes samples) {
                return CopyBytes(PartOf(rows, (row * planes + plane) * planeSize, planeSize), samples);
            });
    else
        TransferRows(TRowOrder::TopDown, [&](std::size_t row, TWritableBytes scanLine) {
            MergeBitPlanes(PartOf(rows, row * planes * planeSize, planes * planeSize), planeSize, scanLine);
        });
}
