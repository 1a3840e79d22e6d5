// Turns rows as a file stores them into rows of a bitmap, and colour maps into palettes.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "viewer/pictavo/ImageProperties.h"

#include <array>

class EColorConversionError : public Exception {
public:
    using Exception::Exception;
};

struct TConversionOptions {
    bool AlphaChannel = false;    // kept up by the colour manager itself
    bool UseGamma = false;        // target: RGB samples and palettes go through the gamma table
    bool ByteSwap16 = false;      // source: 16-bit samples have their high byte first
    bool LabLightness255 = false; // source: L* runs to 255 instead of 100
    bool LabChromaBiased = false; // source: a* and b* have 128 added instead of a sign
};

enum class TColorMapLayout { cmlInterleaved3, cmlInterleaved4, cmlPlanar8, cmlPlanar16 };

// The samples of a row or a colour map: all in the first plane, or one plane for each.
using TPlanes = std::array<TBytes, 4>;

// Whether a pixel of the model ends up as an index into a palette.
constexpr bool UsesPalette(TColorModel model) {
    return model == cmIndexed || model == cmGray || model == cmGrayAlpha;
}

// Indexes of more than 8 bits reach past every palette, so they are turned into the colours of their map.
constexpr bool IndexesBecomeColors(TColorModel model, unsigned bitsPerSample) {
    return model == cmIndexed && bitsPerSample > 8;
}

// The samples that a conversion reads of each pixel; a file may hold more.
constexpr unsigned SamplesNeeded(TColorModel model) {
    return UsesPalette(model) ? 1 : model == cmRGBA || model == cmBGRA || model == cmCMYK ? 4 : 3;
}

class TColorManager {
public:
    static constexpr std::uint8_t EveryPixel = 0xFF;
    static constexpr float DefaultDisplayGamma = 2.2F;

    TColorManager() { SetGamma(1, DefaultDisplayGamma); }

    void SetSourceBitsPerSample(unsigned value);
    void SetTargetBitsPerSample(unsigned value);
    void SetSourceSamplesPerPixel(unsigned value);
    void SetTargetSamplesPerPixel(unsigned value);
    void SetSourceColorModel(TColorModel value) { Change(SourceColorModel, value); }
    void SetTargetColorModel(TColorModel value) { Change(TargetColorModel, value); }
    void SetGamma(float mainGamma, float displayGamma);
    // The weights of red, green and blue in luma. The subsampling is only checked: rows come at full size.
    void SetYCbCrParameters(std::span<const float> coefficients, unsigned horizontalSubsampling,
                            unsigned verticalSubsampling);

    TConversionOptions SourceOptions;
    TConversionOptions TargetOptions;

    // Whether the routine for the source's colour model takes samples of the source's depth.
    bool HandlesSourceDepth() const;
    TPixelFormat PixelFormatFor() const;

    // Converts the first `count` pixels of a row, or as many as the source holds. Of every eight pixels only
    // those of the mask are in the source and get written; its highest bit stands for the leftmost.
    void ConvertRow(const TPlanes& source, TWritableBytes target, std::size_t count,
                    std::uint8_t mask = EveryPixel);

    TPalette CreateColorPalette(const TPlanes& planes, TColorMapLayout layout, std::size_t colorCount,
                                bool bgrOrder = false) const;
    TPalette CreateGrayPalette(bool minimumIsWhite) const;
    // The colours of 16-bit indexes whose rows become true colour, read as CreateColorPalette reads them but
    // all of them. An index beyond the map is black. Until a map is set, each index shows as a gray, as
    // indexes do in a bitmap without a palette.
    void SetColorMap(const TPlanes& planes, TColorMapLayout layout, std::size_t colorCount,
                     bool bgrOrder = false);

private:
    struct TRow;
    using TChromaTable = std::array<int, 256>;

    template <typename T>
    void Change(T& field, T value) {
        Changed |= field != value;
        field = value;
    }

    void SelectRowConversion();
    void BuildYCbCrTables();
    TPalette ReadColors(const TPlanes& planes, TColorMapLayout layout, std::size_t count,
                        bool bgrOrder) const;
    std::uint8_t WithGamma(std::uint8_t sample) const {
        return TargetOptions.UseGamma ? GammaTable[sample] : sample;
    }

    // In RowConversions.cpp.
    void RowIndexed(const TRow& row) const;
    void RowIndexed16To8(const TRow& row) const;
    void RowIndexed16ToBGR(const TRow& row) const;
    void RowGray(const TRow& row) const;
    void RowBGRToBGR(const TRow& row) const;
    void RowRGBToBGR(const TRow& row) const;
    void RowCMYKToBGR(const TRow& row) const;
    void RowLabToBGR(const TRow& row) const;
    void RowYCbCrToBGR(const TRow& row) const;
    void CopyColors(const TRow& row) const;

    bool Changed = true; // since RowConversion was chosen
    unsigned SourceBitsPerSample = 8;
    unsigned TargetBitsPerSample = 8;
    unsigned SourceSamplesPerPixel = 3;
    unsigned TargetSamplesPerPixel = 3;
    TColorModel SourceColorModel = cmRGB;
    TColorModel TargetColorModel = cmBGR;
    void (TColorManager::*RowConversion)(const TRow&) const = nullptr;

    std::array<std::uint8_t, 256> GammaTable{};
    std::array<float, 3> YCbCrCoefficients{0.299F, 0.587F, 0.114F};
    TChromaTable CrToRedTable{};
    TChromaTable CbToBlueTable{};
    TChromaTable CrToGreenTable{};
    TChromaTable CbToGreenTable{};
    TPalette IndexColors; // for RowIndexed16ToBGR: one for each index, or none
};

constexpr std::uint8_t Sample16To8(unsigned sample) {
    return static_cast<std::uint8_t>(sample * 255 / 65535);
}
