#include "viewer/pictavo/readers/PPM.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool TPPMGraphic::ReadHeader() {
    if (ReadChar() != 'P')
        return false;
    const auto kind = HeaderNumber(std::string(1, ReadChar()));
    ImageInfo.Compression = icNone;
    constexpr unsigned arbitraryMap = 7;
    if (kind == arbitraryMap)
        NotSupported = SArbitraryMap;
    if (kind < 1 || kind > 6)
        return true;

    IsText = kind <= 3;
    const bool bilevel = kind % 3 == 1;
    const bool color = kind % 3 == 0;
    ImageInfo.ColorModel = color ? cmRGB : cmIndexed;
    ImageInfo.SamplesPerPixel = color ? 3 : 1;
    ImageInfo.BitsPerSample = bilevel ? 1 : 8;
    ImageInfo.Width = ReadNumber();
    ImageInfo.Height = ReadNumber();
    MaxValue = bilevel ? 1 : ReadNumber();
    return MaxValue >= 1 && MaxValue <= 65535;
}

void TPPMGraphic::ReadImage() {
    const auto size = CheckedSize(ImageInfo.BytesPerRow(), ImageInfo.Height);
    Require(!IsText && MaxValue > 255 ? 2 * size : size); // text takes still more
    SetUpBitmap();

    const bool bilevel = ImageInfo.BitsPerSample == 1;
    if (ImageInfo.ColorModel == cmIndexed)
        Palette = ColorManager.CreateGrayPalette(bilevel);
    if (!IsText && (bilevel || MaxValue == 255))
        TransferInterleaved(Stream.Bytes(size), ImageInfo.BytesPerRow());
    else if (bilevel)
        ReadBitsAsText();
    else
        ReadScaledSamples();
}

// Each is one digit, so nothing needs to stand between them.
void TPPMGraphic::ReadBitsAsText() {
    TransferRows(TRowOrder::TopDown, [this](std::size_t, TWritableBytes scanLine) {
        for (std::size_t x = 0; x < ImageInfo.Width; ++x)
            scanLine[x / 8] |= (ReadDigit() & 1) << (7 - x % 8);
    });
}

void TPPMGraphic::ReadScaledSamples() {
    TByteArray levels(MaxValue + 1);
    for (std::uint32_t value = 0; value <= MaxValue; ++value)
        levels[value] = (value * 255 + MaxValue / 2) / MaxValue;

    Stream.Order = std::endian::big;
    const TZeroedBytes samples(ImageInfo.BytesPerRow());
    TransferRows(TRowOrder::TopDown, [&](std::size_t, TWritableBytes scanLine) {
        for (auto& sample : samples.Bytes()) {
            const std::uint32_t value = IsText ? ReadNumber() : MaxValue > 255 ? Stream.U16() : Stream.U8();
            sample = levels[std::min(value, MaxValue)];
        }
        ColorManager.ConvertRow({samples.Bytes()}, scanLine, ImageInfo.Width);
    });
}

void TPPMGraphic::Require(std::uint64_t bytes) const {
    if (Stream.Left() < bytes)
        RaiseGraphicErrorFmt(SStreamReadError, "PPM");
}

char TPPMGraphic::ReadChar() {
    Require(1);
    return static_cast<char>(Stream.U8());
}

void TPPMGraphic::SkipComment() {
    while (Stream.Left() > 0)
        if (const char c = ReadChar(); c == '\n' || c == '\r')
            return;
}

// The next one, whatever stands before it.
unsigned TPPMGraphic::ReadDigit() {
    for (;;) {
        const char c = ReadChar();
        if (IsDigit(c))
            return c - '0';
        if (c == '#')
            SkipComment();
    }
}

// Also takes the one character, or the comment, that ends the number: raw pixels begin right after it.
std::uint32_t TPPMGraphic::ReadNumber() {
    std::uint64_t number = ReadDigit();
    while (Stream.Left() > 0) {
        const char c = ReadChar();
        if (c == '#')
            SkipComment();
        if (!IsDigit(c))
            break;
        number = std::min<std::uint64_t>(number * 10 + (c - '0'), UINT32_MAX);
    }
    return number;
}
