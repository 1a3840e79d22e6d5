#include "viewer/pictavo/readers/RLA.h"

#include "viewer/pictavo/decoders/RunLength.h"

#include <charconv>
#include <cmath>

namespace {

// The places of the header's fields.
constexpr std::size_t ActiveWindowAt = 8;
constexpr std::size_t ChannelCountAt = 20;
constexpr std::size_t GammaAt = 28;
constexpr std::size_t ChannelSpaceAt = 580;
constexpr std::size_t ChannelBitsAt = 658;
constexpr std::size_t HeaderSize = 740;

std::string_view TextField(TByteReader& header, std::size_t offset, std::size_t size) {
    header.Seek(offset);
    const auto field = header.Text(size);
    return Trim(field.substr(0, field.find('\0')));
}

// With a decimal point, whatever the locale. Many writers leave "0.0" there for a gamma that they do not
// know, and the colour manager would take it for 1.0 and still brighten the picture for the display.
float GammaOf(std::string_view text) {
    float gamma = 1;
    const auto* end = text.data() + text.size();
    const bool number = std::from_chars(text.data(), end, gamma).ptr == end && std::isfinite(gamma);
    return number && gamma > 0 ? gamma : 1;
}

} // namespace

bool TRLAGraphic::ReadHeader() {
    Stream.Order = std::endian::big;
    TByteReader header(Stream.Bytes(HeaderSize), Stream.Order);
    ImageInfo.Options.ioBigEndian = true;
    ImageInfo.Compression = icRLE;

    header.Seek(ActiveWindowAt);
    const int left = header.I16();
    const int right = header.I16();
    const int bottom = header.I16();
    const int top = header.I16();
    ImageInfo.Width = std::max(right - left + 1, 0);
    ImageInfo.Height = std::abs(top - bottom) + 1;
    ImageInfo.RLABottomUp = bottom < top;

    header.Seek(ChannelCountAt);
    const auto channels = header.U16();
    const bool hasMatte = header.I16() > 0;
    ImageInfo.SamplesPerPixel = channels + hasMatte; // of several mattes, only the first is read
    header.Seek(ChannelBitsAt);
    ImageInfo.BitsPerSample = header.U16();
    ImageInfo.Gamma = GammaOf(TextField(header, GammaAt, 16));

    const auto space = TextField(header, ChannelSpaceAt, 32);
    if (SameText(space, "rgb"))
        ImageInfo.ColorModel = hasMatte ? cmRGBA : cmRGB;
    if (SameText(space, "xyz"))
        NotSupported = SColorScheme;
    return NotSupported == nullptr;
}

void TRLAGraphic::ReadImage() {
    const auto planes = SamplesNeeded(ImageInfo.ColorModel);
    if (ImageInfo.BitsPerSample != 8)
        RaiseNotSupported(SColorDepth);
    if (ImageInfo.SamplesPerPixel < planes)
        RaiseNotSupported(SColorScheme);
    TByteReader rowOffsets(Stream.Bytes(4 * ImageInfo.Height), Stream.Order);
    SetUpBitmap(ImageInfo.ColorModel, 8, planes);
    if (ImageInfo.Gamma != 1)
        ApplyGamma(ImageInfo.Gamma);

    TRLADecoder decoder;
    const auto order = ImageInfo.RLABottomUp ? TRowOrder::BottomUp : TRowOrder::TopDown;
    TransferPlanes(order, planes, [&](unsigned channel, std::size_t, TWritableBytes samples) {
        if (channel == 0)
            Stream.Seek(rowOffsets.U32());
        return decoder.Decode(Stream.Bytes(Stream.U16()), samples).Written;
    });
}
