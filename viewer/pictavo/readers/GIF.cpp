#include "viewer/pictavo/readers/GIF.h"

#include "viewer/pictavo/decoders/LZW.h"

namespace {

constexpr char ExtensionIntroducer = '!';
constexpr char ImageSeparator = ',';
constexpr char Trailer = ';';

constexpr unsigned ColorTableFlag = 0x80;
constexpr unsigned InterlacedFlag = 0x40;
constexpr unsigned TableSizeBits = 0x07;

// Above it even the clear code would take more than the 12 bits that a code has at most.
constexpr unsigned MostCodeSize = 11;

} // namespace

bool TGIFGraphic::ReadHeader() {
    const auto signature = Stream.Text(6);
    if (!SameText(signature.substr(0, 3), "GIF"))
        return false;
    ImageInfo.Version = HeaderNumber(signature.substr(3, 2));
    ImageInfo.ColorModel = cmIndexed;
    ImageInfo.SamplesPerPixel = 1;
    ImageInfo.BitsPerSample = 8;
    ImageInfo.Compression = icLZW;

    const auto screenWidth = Stream.U16();
    const auto screenHeight = Stream.U16();
    const auto screenFlags = Stream.U8();
    Stream.Skip(2); // background, aspect ratio
    ColorMap = {};
    ReadColorTable(screenFlags);
    if (SkipGIFExtensions() == Trailer)
        return true;

    Stream.Skip(4); // left, top
    const auto width = Stream.U16();
    const auto height = Stream.U16();
    const auto flags = Stream.U8();
    ImageInfo.Width = width > 0 ? width : screenWidth;
    ImageInfo.Height = height > 0 ? height : screenHeight;
    ImageInfo.GIFLocalColorTable = flags & ColorTableFlag;
    ImageInfo.Interlaced = flags & InterlacedFlag;
    ReadColorTable(flags);
    return true;
}

void TGIFGraphic::ReadImage() {
    StartStage(SPreparing);
    SetUpBitmap(cmIndexed, 8, 1);
    Palette =
        ColorManager.CreateColorPalette({ColorMap}, TColorMapLayout::cmlInterleaved3, ColorMap.size() / 3);

    StartStage(SLoadingData);
    const unsigned codeSize = Stream.U8();
    if (codeSize < 1 || codeSize > MostCodeSize)
        Raise(SInvalidImage);
    const TZeroedBytes buffer(CheckedSize(Width(), Height()));
    const auto done = TGIFLZWDecoder(codeSize).Decode(ReadSubBlocks(), buffer.Bytes());

    const auto pixels = buffer.Bytes().first(done.Written);
    if (ImageInfo.Interlaced)
        TransferInterlaced(pixels);
    else
        TransferInterleaved(pixels, Width());
}

void TGIFGraphic::ReadColorTable(unsigned flags) {
    if (!(flags & ColorTableFlag))
        return;
    ImageInfo.BitsPerSample = (flags & TableSizeBits) + 1;
    ColorMap = Stream.Bytes(3U << ImageInfo.BitsPerSample);
}

// Returns ImageSeparator or Trailer.
char TGIFGraphic::SkipGIFExtensions() {
    for (;;) {
        const char introducer = Stream.Text(1)[0];
        if (introducer == ImageSeparator || introducer == Trailer)
            return introducer;
        if (introducer != ExtensionIntroducer)
            continue;
        Stream.Skip(1); // whatever the label, sub-blocks follow
        while (const auto length = Stream.U8())
            Stream.Skip(length);
    }
}

// A file that ends among them has simply fewer pixels.
TByteArray TGIFGraphic::ReadSubBlocks() {
    TByteArray data;
    data.reserve(Stream.Left());
    while (const std::size_t length = Stream.Left() > 0 ? Stream.U8() : 0) {
        const auto block = Stream.Bytes(std::min(length, Stream.Left()));
        data.insert(data.end(), block.begin(), block.end());
    }
    return data;
}

void TGIFGraphic::TransferInterlaced(TBytes pixels) {
    StartStage(STransfering);
    std::size_t offset = 0;
    for (const auto& [firstRow, step] : {std::pair(0, 8), {4, 8}, {2, 4}, {1, 2}})
        for (int row = firstRow; row < Height(); row += step, offset += Width()) {
            CopyBytes(PartOf(pixels, offset, Width()), ScanLine(row));
            if (step == 2)
                ReportRow(row + step, ImageInfo.Height);
        }
}
