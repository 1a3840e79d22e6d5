#include "viewer/pictavo/readers/PSD.h"

#include "viewer/pictavo/decoders/RunLength.h"

namespace {

enum {
    BitmapMode,
    GrayscaleMode,
    IndexedMode,
    RGBMode,
    CMYKMode,
    MultichannelMode = 7,
    DuotoneMode,
    LabMode
};

TColorModel ColorModelOf(unsigned mode, unsigned channels) {
    switch (mode) {
    case BitmapMode:
    case GrayscaleMode:
    case DuotoneMode:
        return cmGray;
    case IndexedMode:
        return cmIndexed;
    case RGBMode:
    case MultichannelMode:
        return channels == 3 ? cmRGB : cmRGBA;
    case CMYKMode:
        return cmCMYK;
    case LabMode:
        return cmCIELab;
    default:
        return cmUnknown;
    }
}

} // namespace

bool TPSDGraphic::ReadHeader() {
    Stream.Order = std::endian::big;
    TByteReader header(Stream.Bytes(26), Stream.Order);
    if (header.Text(4) != "8BPS")
        return false;
    // Version 2, for large documents, has wider lengths throughout.
    const auto version = header.U16();
    if (version == 2)
        NotSupported = SLargeDocument;
    if (version != 1)
        return false;
    header.Skip(6);
    ImageInfo.PSDChannels = header.U16();
    ImageInfo.SamplesPerPixel = std::min<unsigned>(ImageInfo.PSDChannels, 4);
    ImageInfo.Height = header.U32();
    ImageInfo.Width = header.U32();
    ImageInfo.BitsPerSample = header.U16();
    const auto mode = header.U16();
    ImageInfo.ColorModel = ColorModelOf(mode, ImageInfo.PSDChannels);
    ImageInfo.Options = {.ioBigEndian = true, .ioMinIsWhite = mode == BitmapMode};

    ColorModeData = Stream.Bytes(Stream.U32());
    Stream.Skip(Stream.U32()); // image resources
    Stream.Skip(Stream.U32()); // layers and masks
    const auto compression = Stream.U16();
    ImageInfo.Compression = compression == 0 ? icNone : compression == 1 ? icPackBits : icUnknown;
    return true;
}

void TPSDGraphic::ReadImage() {
    StartStage(SPreparing);
    const auto shown = SamplesNeeded(ImageInfo.ColorModel); // further channels are masks and spot colours
    if (ImageInfo.Compression == icUnknown)
        RaiseNotSupported(SCompressionScheme);
    // A palette has at most 256 colours.
    const unsigned mostBits = ImageInfo.ColorModel == cmIndexed ? 8 : 16;
    if (!std::has_single_bit(ImageInfo.BitsPerSample) || ImageInfo.BitsPerSample > mostBits)
        RaiseNotSupported(SColorDepth);
    if (ImageInfo.ColorModel == cmUnknown || ImageInfo.PSDChannels < shown)
        RaiseNotSupported(SColorScheme);

    if (!UsesPalette(ImageInfo.ColorModel))
        StartStage(SLoadingData);
    auto channels = FindChannels(shown);

    ColorManager.SourceOptions = {.LabLightness255 = true, .LabChromaBiased = true};
    SetUpBitmap(ImageInfo.ColorModel, ImageInfo.BitsPerSample, shown);
    // A palette has at most 256 colours; anything after them is no part of it.
    const auto colorMap = ColorModeData.first(std::min<std::size_t>(ColorModeData.size(), 3 * 256));
    if (const auto count = colorMap.size() / 3; ImageInfo.ColorModel == cmIndexed && count > 0)
        Palette =
            ColorManager.CreateColorPalette({colorMap, colorMap.subspan(count), colorMap.subspan(2 * count)},
                                            TColorMapLayout::cmlPlanar8, count);

    TransferPlanes(TRowOrder::TopDown, shown, [&](unsigned plane, std::size_t, TWritableBytes samples) {
        return ReadRow(channels[plane], samples);
    });
}

std::vector<TPSDGraphic::TChannel> TPSDGraphic::FindChannels(unsigned count) {
    const bool packed = ImageInfo.Compression == icPackBits;
    const auto countsSize = packed ? 2 * std::size_t{ImageInfo.Height} : 0;
    TByteReader table(Stream.Bytes(countsSize * ImageInfo.PSDChannels));

    std::vector<TChannel> channels;
    while (channels.size() < count) {
        const TByteReader byteCounts(table.Bytes(countsSize), Stream.Order);
        auto size = packed ? 0 : CheckedSize(ImageInfo.BytesPerPlaneRow(), ImageInfo.Height);
        for (auto counts = byteCounts; counts.Left() > 0;)
            size += counts.U16();
        channels.push_back({byteCounts, TByteReader(Stream.Bytes(size))});
    }
    return channels;
}

std::size_t TPSDGraphic::ReadRow(TChannel& channel, TWritableBytes samples) const {
    const auto size =
        ImageInfo.Compression == icPackBits
            ? TPackbitsRLEDecoder().Decode(channel.Data.Bytes(channel.ByteCounts.U16()), samples).Written
            : CopyBytes(channel.Data.Bytes(samples.size()), samples);
    if (ImageInfo.ColorModel == cmCMYK) // stored as the light that the ink leaves
        for (auto& byte : samples)
            byte = ~byte;
    return size;
}
