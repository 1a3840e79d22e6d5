#include "viewer/pictavo/readers/PSP.h"

#include "viewer/pictavo/decoders/LZ77.h"
#include "viewer/pictavo/decoders/RunLength.h"

#include <algorithm>

namespace {

constexpr std::string_view Signature = "Paint Shop Pro Image File";

enum { PaletteBlock = 2, LayerBankBlock, LayerBlock };

TImageCompression CompressionOf(unsigned value) {
    constexpr std::array schemes{icNone, icRLE, icLZ77, icJPEG};
    return value < schemes.size() ? schemes[value] : icUnknown;
}

} // namespace

bool TPSPGraphic::ReadHeader() {
    TByteReader header(Stream.Bytes(36));
    if (!SameText(header.Text(32).substr(0, Signature.size()), Signature))
        return false;
    ImageInfo.Version = header.U16();
    auto block = ImageInfo.Version >= 3 ? ReadBlock(Stream) : std::nullopt;
    if (!block)
        return false;

    auto& attributes = block->Body;
    SkipChunkLength(attributes);
    ImageInfo.Width = attributes.U32();
    ImageInfo.Height = attributes.U32();
    const std::uint64_t lowHalf = attributes.U32();
    const auto resolution = std::bit_cast<double>(std::uint64_t{attributes.U32()} << 32 | lowHalf);
    const bool perCentimetre = attributes.U8() == 2;
    ImageInfo.XResolution = ImageInfo.YResolution =
        static_cast<float>(resolution * (perCentimetre ? 2.54 : 1));
    ImageInfo.Compression = CompressionOf(attributes.U16());
    const auto depth = attributes.U16();
    attributes.Skip(6); // the numbers of planes and colours
    const bool gray = attributes.U8() != 0;
    ImageInfo.ColorModel = depth == 24 ? cmRGB : gray ? cmGray : cmIndexed;
    ImageInfo.BitsPerSample = depth == 24 ? 8 : depth;
    ImageInfo.SamplesPerPixel = depth == 24 ? 3 : 1;
    return true;
}

void TPSPGraphic::ReadImage() {
    StartStage(SPreparing);
    SawOtherLayer = false;
    if (const auto bits = ImageInfo.BitsPerSample; bits != 1 && bits != 4 && bits != 8)
        Raise(SInvalidColorFormat);
    if (ImageInfo.Compression == icJPEG || ImageInfo.Compression == icUnknown)
        RaiseNotSupported(SCompressionScheme);
    SetUpBitmap();

    bool shown = false;
    while (const auto block = ReadBlock(Stream)) {
        if (block->ID == PaletteBlock)
            ReadPalette(block->Body);
        else if (block->ID == LayerBankBlock && !shown)
            shown = ReadLayerBank(block->Body);
    }
    if (!shown && SawOtherLayer)
        RaiseNotSupported(SOtherLayers);
    if (!shown)
        Raise(SInvalidImage);
}

// Nothing at the end, or where something else than a block follows.
std::optional<TPSPGraphic::TBlock> TPSPGraphic::ReadBlock(TByteReader& blocks) const {
    if (blocks.Left() == 0 || blocks.U8() != '~')
        return std::nullopt;
    blocks.Skip(3);
    const auto id = blocks.U16();
    if (ImageInfo.Version == 3)
        blocks.Skip(4); // the length of its first chunk
    // A block that the file's end cuts short is an error only if something is needed that it lacks.
    const std::size_t length = blocks.U32();
    return TBlock{id, TByteReader(blocks.Bytes(std::min(length, blocks.Left())))};
}

void TPSPGraphic::SkipChunkLength(TByteReader& block) const {
    if (ImageInfo.Version > 3)
        block.Skip(4);
}

// From version 4 on, a chunk begins with its length, which counts itself.
TByteReader TPSPGraphic::ReadChunk(TByteReader& block, std::size_t sizeInVersion3) const {
    return TByteReader(block.Bytes(ImageInfo.Version == 3 ? sizeInVersion3 : block.U32() - 4));
}

void TPSPGraphic::ReadPalette(TByteReader block) {
    SkipChunkLength(block);
    const auto count = block.U32();
    Palette = ColorManager.CreateColorPalette({block.Bytes(block.Left())}, TColorMapLayout::cmlInterleaved4,
                                              count, true);
}

// Both say whether they had a layer to show.
bool TPSPGraphic::ReadLayerBank(TByteReader bank) {
    for (;;) {
        StartStage(SLoadingData);
        const auto block = ReadBlock(bank);
        if (!block || block->ID != LayerBlock)
            return false;
        if (ReadLayer(block->Body))
            return true;
    }
}

bool TPSPGraphic::ReadLayer(TByteReader layer) {
    constexpr std::size_t nameSizeInVersion3 = 256;
    auto information = ReadChunk(layer, nameSizeInVersion3 + 115);
    information.Skip(ImageInfo.Version == 3 ? nameSizeInVersion3 : information.U16());
    const unsigned lastRasterType = ImageInfo.Version == 3 ? 0 : 1;
    if (information.U8() > lastRasterType) {
        SawOtherLayer = true;
        return false;
    }
    RefusePartialLayer(information);

    auto bitmaps = ReadChunk(layer, 4);
    bitmaps.Skip(2);
    const unsigned channelCount = bitmaps.U16();
    TLayerPlanes planes;
    for (unsigned index = 0; index < channelCount; ++index) {
        const auto channel = ReadBlock(layer);
        if (!channel)
            throw EReadError();
        ReadChannel(channel->Body, planes);
    }
    if (std::ranges::all_of(planes, [](const TPlane& plane) { return plane.Size == 0; }))
        return false;
    TransferLayer(planes, channelCount > 3);
    return true;
}

// Of a layer only the rectangle that has pixels is saved. Taken for the whole image, its rows would shear.
void TPSPGraphic::RefusePartialLayer(TByteReader information) const {
    information.Skip(16); // the layer's own rectangle
    const std::int64_t left = information.I32();
    const std::int64_t top = information.I32();
    const auto width = information.I32() - left;
    const auto height = information.I32() - top;
    if (width > 0 && height > 0 && (width != Width() || height != Height()))
        RaiseNotSupported(SPartialLayer);
}

void TPSPGraphic::ReadChannel(TByteReader channel, TLayerPlanes& planes) const {
    SkipChunkLength(channel);
    const auto compressedLength = channel.U32();
    const auto uncompressedLength = channel.U32();
    channel.Skip(2); // the bitmap that it belongs to
    const auto type = channel.U16();
    // Masks have the composite type too, but follow the image.
    if (type >= (ImageInfo.ColorModel == cmRGB ? planes.size() : 1) || planes[type].Size > 0)
        return;

    const auto data = channel.Bytes(compressedLength);
    const auto mostUseful = (ImageInfo.BytesPerPlaneRow() + 4) * ImageInfo.Height; // above any padding
    auto& plane = planes[type];
    plane.Buffer = TZeroedBytes(CheckedSize(std::min<std::size_t>(uncompressedLength, mostUseful), 1));
    plane.Size = ReadChannelData(data, plane.Buffer.Bytes());
}

std::size_t TPSPGraphic::ReadChannelData(TBytes data, TWritableBytes plane) const {
    if (ImageInfo.Compression == icRLE)
        return TPSPRLEDecoder().Decode(data, plane).Written;
    if (ImageInfo.Compression == icLZ77)
        return TLZ77Decoder(Z_FINISH, false).Decode(data, plane).Written;
    return CopyBytes(data, plane);
}

// The file does not say whether its rows are padded, to four bytes or by a spare half byte's worth, but the
// size of the plane does.
std::size_t TPSPGraphic::StrideOf(const TPlane& plane) const {
    const auto unpadded = ImageInfo.BytesPerPlaneRow();
    const auto withSpare = ImageInfo.BitsPerSample == 4 ? ImageInfo.Width / 2 + 1 : unpadded;
    for (const auto stride : {(unpadded + 3) / 4 * 4, withSpare})
        if (plane.Size == stride * ImageInfo.Height)
            return stride;
    return unpadded;
}

void TPSPGraphic::TransferLayer(const TLayerPlanes& planes, bool withMask) {
    const bool color = ImageInfo.ColorModel == cmRGB;
    if (color && withMask)
        SetUpBitmap(cmRGBA, 8, 4);
    const unsigned count = !color ? 1 : withMask ? 4 : 3;
    TransferPlanes(TRowOrder::TopDown, count, [&](unsigned index, std::size_t row, TWritableBytes samples) {
        const auto& plane = planes[color ? (index + 1) % 4 : 0]; // in colour, the composite plane is alpha
        const auto stride = StrideOf(plane);
        return CopyBytes(PartOf(plane.Buffer.Bytes().first(plane.Size), row * stride, stride), samples);
    });
}
