#include "viewer/pictavo/ColorManager.h"

#include "viewer/pictavo/GraphicStrings.h"

#include <algorithm>
#include <cmath>

using enum TColorMapLayout;

namespace {

[[noreturn]] void RaiseConversionError(const char* message) {
    throw EColorConversionError(message);
}

unsigned CheckedDepth(unsigned bits) {
    if (bits == 0 || bits > 16)
        RaiseConversionError(SInvalidSampleDepth);
    return bits;
}

unsigned CheckedSampleCount(unsigned samples) {
    if (samples == 0 || samples > 4)
        RaiseConversionError(SInvalidSampleCount);
    return samples;
}

bool HasAlphaSample(TColorModel model) {
    return model == cmGrayAlpha || model == cmRGBA || model == cmBGRA;
}

// The coefficients come from the file, so the product may be anything, even no number.
int ChromaShare(float factor, int chroma) {
    const double share = static_cast<double>(factor) * chroma;
    return std::isnan(share) ? 0 : static_cast<int>(std::lrint(std::clamp(share, -65536.0, 65536.0)));
}

} // namespace

void TColorManager::SetSourceBitsPerSample(unsigned value) {
    Change(SourceBitsPerSample, CheckedDepth(value));
}

void TColorManager::SetTargetBitsPerSample(unsigned value) {
    Change(TargetBitsPerSample, CheckedDepth(value));
}

void TColorManager::SetSourceSamplesPerPixel(unsigned value) {
    Change(SourceSamplesPerPixel, CheckedSampleCount(value));
}

void TColorManager::SetTargetSamplesPerPixel(unsigned value) {
    Change(TargetSamplesPerPixel, CheckedSampleCount(value));
}

void TColorManager::SetGamma(float mainGamma, float displayGamma) {
    const double gamma = static_cast<double>(mainGamma > 0 ? mainGamma : 1) *
                         (displayGamma > 0 ? displayGamma : DefaultDisplayGamma);
    for (int level = 0; level < 256; ++level)
        GammaTable[level] = static_cast<std::uint8_t>(std::lrint(std::pow(level / 255.0, 1 / gamma) * 255));
}

void TColorManager::SetYCbCrParameters(std::span<const float> coefficients, unsigned horizontalSubsampling,
                                       unsigned verticalSubsampling) {
    for (const auto factor : {horizontalSubsampling, verticalSubsampling})
        if (factor != 1 && factor != 2 && factor != 4)
            RaiseConversionError(SInvalidSubsampling);
    if (verticalSubsampling > horizontalSubsampling)
        RaiseConversionError(SVerticalSubsampling);
    std::copy_n(coefficients.begin(), std::min(coefficients.size(), YCbCrCoefficients.size()),
                YCbCrCoefficients.begin());
    Changed = true;
}

bool TColorManager::HandlesSourceDepth() const {
    const unsigned least = SourceColorModel == cmIndexed || SourceColorModel == cmGray ? 1 : 8;
    return std::has_single_bit(SourceBitsPerSample) && SourceBitsPerSample >= least;
}

TPixelFormat TColorManager::PixelFormatFor() const {
    using enum TPixelFormat;
    const auto bits = TargetBitsPerSample;
    switch (TargetSamplesPerPixel) {
    case 1:
        return bits == 1 ? pf1bit : bits <= 4 ? pf4bit : bits >= 8 ? pf8bit : pfCustom;
    case 3:
        return bits <= 5 ? pf15bit : pf24bit;
    case 4:
        return bits >= 8 ? pf32bit : pfCustom;
    default:
        return pfCustom;
    }
}

void TColorManager::SelectRowConversion() {
    const bool indexedTarget = TargetColorModel == cmIndexed || TargetColorModel == cmGray;
    const bool indexesToColors = IndexesBecomeColors(SourceColorModel, SourceBitsPerSample) && !indexedTarget;
    if (UsesPalette(SourceColorModel) != indexedTarget && !indexesToColors)
        RaiseConversionError(SIndexedMismatch);
    SourceOptions.AlphaChannel = HasAlphaSample(SourceColorModel);
    TargetOptions.AlphaChannel = HasAlphaSample(TargetColorModel);

    switch (SourceColorModel) {
    case cmIndexed:
        RowConversion = indexesToColors             ? &TColorManager::RowIndexed16ToBGR
                        : SourceBitsPerSample == 16 ? &TColorManager::RowIndexed16To8
                                                    : &TColorManager::RowIndexed;
        break;
    case cmGray:
    case cmGrayAlpha:
        RowConversion = SourceBitsPerSample == 16 || SourceOptions.AlphaChannel ? &TColorManager::RowGray
                                                                                : &TColorManager::RowIndexed;
        break;
    case cmRGB:
    case cmRGBA:
        RowConversion = &TColorManager::RowRGBToBGR;
        break;
    case cmBGR:
    case cmBGRA:
        RowConversion = &TColorManager::RowBGRToBGR;
        break;
    case cmCMYK:
        RowConversion = &TColorManager::RowCMYKToBGR;
        break;
    case cmCIELab:
        RowConversion = &TColorManager::RowLabToBGR;
        break;
    case cmYCbCr:
    case cmPhotoYCC:
        BuildYCbCrTables();
        RowConversion = &TColorManager::RowYCbCrToBGR;
        break;
    default:
        RaiseConversionError(SNoConversion);
    }

    const bool modelFits =
        UsesPalette(TargetColorModel) || TargetColorModel == cmBGR || TargetColorModel == cmBGRA;
    const bool depthFits =
        RowConversion == &TColorManager::RowIndexed ? TargetBitsPerSample <= 8 : TargetBitsPerSample == 8;
    if (!HandlesSourceDepth() || !modelFits || !depthFits)
        RaiseConversionError(SNoConversion);
    if (SourceSamplesPerPixel < SamplesNeeded(SourceColorModel))
        RaiseConversionError(SInvalidSampleCount);
    Changed = false;
}

void TColorManager::BuildYCbCrTables() {
    const auto [red, green, blue] = YCbCrCoefficients;
    const float crToRed = 2 - 2 * red;
    const float cbToBlue = 2 - 2 * blue;
    const bool photoCD = SourceColorModel == cmPhotoYCC;
    for (int sample = 0; sample < 256; ++sample) {
        const int cr = sample - (photoCD ? 137 : 128);
        const int cb = sample - (photoCD ? 156 : 128);
        CrToRedTable[sample] = ChromaShare(crToRed, cr);
        CbToBlueTable[sample] = ChromaShare(cbToBlue, cb);
        CrToGreenTable[sample] = -ChromaShare(red * crToRed / green, cr);
        CbToGreenTable[sample] = -ChromaShare(blue * cbToBlue / green, cb);
    }
}

TPalette TColorManager::ReadColors(const TPlanes& planes, TColorMapLayout layout, std::size_t count,
                                   bool bgrOrder) const {
    const auto order = SourceOptions.ByteSwap16 ? std::endian::big : std::endian::little;
    std::array readers{TByteReader(planes[0], order), TByteReader(planes[1], order),
                       TByteReader(planes[2], order)};
    const bool planar = layout == cmlPlanar8 || layout == cmlPlanar16;
    const std::size_t entrySize = layout == cmlPlanar16       ? 2
                                  : layout == cmlPlanar8      ? 1
                                  : layout == cmlInterleaved3 ? 3
                                                              : 4;
    const auto next = [&](int component) {
        auto& reader = readers[planar ? component : 0];
        return WithGamma(layout == cmlPlanar16 ? Sample16To8(reader.U16()) : reader.U8());
    };
    TPalette colors;
    for (std::size_t index = 0; index < count; ++index) {
        for (auto& reader : readers)
            if (reader.Size() > 0)
                reader.Seek(index * entrySize);
        TRGB color{next(0), next(1), next(2)};
        if (bgrOrder)
            std::swap(color.Red, color.Blue);
        colors.push_back(color);
    }
    return colors;
}

TPalette TColorManager::CreateColorPalette(const TPlanes& planes, TColorMapLayout layout,
                                           std::size_t colorCount, bool bgrOrder) const {
    if (SourceBitsPerSample == TargetBitsPerSample || TargetBitsPerSample > 8)
        return ReadColors(planes, layout, std::min<std::size_t>(colorCount, 256), bgrOrder);
    // The indexes are stretched or reduced to the target's depth, and the colours must follow: entry n of the
    // palette is the colour of the index that becomes n. Of a map that ends before it, that entry is black.
    const unsigned sourceMax = (1U << SourceBitsPerSample) - 1;
    const unsigned targetMax = (1U << TargetBitsPerSample) - 1;
    const auto colors =
        ReadColors(planes, layout, std::min<std::size_t>(colorCount, sourceMax + 1), bgrOrder);
    TPalette palette;
    for (unsigned index = 0; index <= targetMax; ++index) {
        const std::size_t mapped = std::uint64_t{index} * sourceMax / targetMax;
        palette.push_back(mapped < colors.size() ? colors[mapped] : TRGB());
    }
    return palette;
}

void TColorManager::SetColorMap(const TPlanes& planes, TColorMapLayout layout, std::size_t colorCount,
                                bool bgrOrder) {
    constexpr std::size_t indexes = 1 << 16;
    IndexColors = ReadColors(planes, layout, std::min(colorCount, indexes), bgrOrder);
    IndexColors.resize(indexes);
}

TPalette TColorManager::CreateGrayPalette(bool minimumIsWhite) const {
    const unsigned last = (1U << std::min(TargetBitsPerSample * TargetSamplesPerPixel, 8U)) - 1;
    TPalette palette;
    for (unsigned index = 0; index <= last; ++index) {
        const auto level = WithGamma(index * (255 / last));
        palette.push_back({level, level, level});
    }
    if (minimumIsWhite)
        std::ranges::reverse(palette);
    return palette;
}
