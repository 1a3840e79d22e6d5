// The colour manager's inner loops: one routine for each colour model.
#include "viewer/pictavo/ColorManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// A row whose bounds have been checked. The loops take it by value: the compiler must assume that a byte
// written to the target changes whatever can be reached through a reference.
struct TColorManager::TRow {
    std::array<const std::uint8_t*, 4> Samples; // of the first pixel
    std::size_t SourceStep;                     // bytes from pixel to pixel, for samples of whole bytes
    bool Wide;                                  // samples have 16 bits
    int HighByte;                               // its place in a wide sample
    std::uint8_t* Target;
    std::size_t TargetStep;
    std::size_t Count;
    std::uint8_t Mask;

    // Three bytes a pixel on both sides, and all of them wanted: most photographs come this way.
    bool IsPlainTriplets() const { return SourceStep == 3 && TargetStep == 3 && Mask == EveryPixel; }

    // Calls visit(place of the pixel in the source, its place in the target).
    template <typename Visit>
    void ForEachPlace(Visit visit) const {
        const auto [count, mask] = std::pair(Count, Mask);
        if (mask == EveryPixel) {
            for (std::size_t x = 0; x < count; ++x)
                visit(x, x);
            return;
        }
        for (std::size_t x = 0, taken = 0; x < count; ++x)
            if (mask << x % 8 & 0x80)
                visit(taken++, x);
    }

    // Calls convert(sample, target pixel), where sample(n) is the pixel's n-th sample as it stands.
    template <typename Convert>
    void ForEachNarrowPixel(Convert convert) const {
        ForEachPlace([row = *this, convert](std::size_t from, std::size_t to) {
            const auto sample = [&](int n) -> unsigned { return row.Samples[n][from * row.SourceStep]; };
            convert(sample, row.Target + to * row.TargetStep);
        });
    }

    template <typename Convert>
    void ForEachWidePixel(Convert convert) const {
        ForEachPlace([row = *this, convert](std::size_t from, std::size_t to) {
            const auto sample = [&](int n) -> unsigned {
                const auto* bytes = row.Samples[n] + from * row.SourceStep;
                return bytes[row.HighByte] << 8 | bytes[1 - row.HighByte];
            };
            convert(sample, row.Target + to * row.TargetStep);
        });
    }

    // The same, with samples of either depth reduced to 8 bits.
    template <typename Convert>
    void ForEachPixel(Convert convert) const {
        if (!Wide)
            return ForEachNarrowPixel(convert);
        ForEachWidePixel([convert](auto sample, std::uint8_t* pixel) {
            convert([&](int n) -> unsigned { return Sample16To8(sample(n)); }, pixel);
        });
    }
};

namespace {

std::uint8_t ClampByte(long value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0L, 255L));
}

// How far into the target row a number of source pixels reaches.
std::size_t PixelsCovered(std::size_t sourcePixels, std::uint8_t mask) {
    const std::size_t perEight = std::popcount(mask);
    auto covered = sourcePixels / perEight * 8;
    for (auto left = sourcePixels % perEight; left > 0 || !(mask << covered % 8 & 0x80); ++covered)
        left -= mask >> (7 - covered % 8) & 1;
    return covered;
}

void ReverseTriplets(const std::uint8_t* source, std::uint8_t* target, std::size_t count) {
    static_assert(std::endian::native == std::endian::little);
    // Two pixels to a word, whose last two bytes the next step writes over.
    constexpr std::uint64_t firstBytes = 0xFF0000FF;
    for (; count > 2; count -= 2, source += 6, target += 6) {
        std::uint64_t word = 0;
        std::memcpy(&word, source, sizeof word);
        word = (word >> 16 & firstBytes) | (word & firstBytes << 8) | (word & firstBytes) << 16;
        std::memcpy(target, &word, sizeof word);
    }
    for (; count > 0; --count, source += 3, target += 3)
        std::reverse_copy(source, source + 3, target);
}

template <unsigned FullInk>
void StoreCMYK(auto sample, std::uint8_t* pixel) {
    const unsigned black = sample(3);
    for (int n = 0; n < 3; ++n) {
        const unsigned ink = sample(n);
        pixel[2 - n] = 255 - (ink + black - ink * black / FullInk) * 255 / FullInk;
    }
}

void StoreLab(double lightness, int a, int b, std::uint8_t* pixel) {
    const auto cube = [](double value) { return value * value * value; };
    const double fy = (lightness + 16) / 116;
    const bool dark = lightness < 7.9996;
    const double y = dark ? lightness / 903.3 : cube(fy);
    const double x = dark ? y + a / 3893.5 : cube(fy + a / 500.0);
    const double z = dark ? y - b / 1557.4 : cube(fy - b / 200.0);
    pixel[0] = ClampByte(std::lrint((0.099 * x - 0.198 * y + 1.099 * z) * 255));
    pixel[1] = ClampByte(std::lrint((-0.952 * x + 1.893 * y + 0.059 * z) * 255));
    pixel[2] = ClampByte(std::lrint((2.998 * x - 1.458 * y - 0.541 * z) * 255));
}

} // namespace

void TColorManager::ConvertRow(const TPlanes& source, TWritableBytes target, std::size_t count,
                               std::uint8_t mask) {
    if (Changed)
        SelectRowConversion();

    const bool planar = source[1].data() != nullptr;
    const std::size_t sampleBytes = SourceBitsPerSample / 8;
    const std::size_t samplesInPlane = planar ? 1 : SourceSamplesPerPixel;
    TRow row{.SourceStep = samplesInPlane * sampleBytes,
             .Wide = SourceBitsPerSample == 16,
             .HighByte = SourceOptions.ByteSwap16 ? 0 : 1,
             .Target = target.data(),
             .TargetStep = UsesPalette(TargetColorModel) ? 1U
                           : TargetOptions.AlphaChannel  ? 4U
                                                         : 3U,
             .Count = count,
             .Mask = mask};

    row.Count =
        std::min(row.Count, TargetBitsPerSample == 1 ? target.size() * 8 : target.size() / row.TargetStep);
    for (unsigned n = 0; n < SourceSamplesPerPixel; ++n) {
        const auto plane = source[planar ? n : 0];
        const auto pixels = plane.size() * 8 / (samplesInPlane * SourceBitsPerSample);
        if (pixels == 0)
            return;
        row.Count = std::min(row.Count, PixelsCovered(pixels, mask));
        row.Samples[n] = plane.data() + (planar ? 0 : n * sampleBytes);
    }
    (this->*RowConversion)(row);
}

// Takes the first sample of each pixel, stretched to the target's depth.
void TColorManager::RowIndexed(const TRow& row) const {
    const unsigned bits = SourceBitsPerSample;
    const std::size_t pixelBits = bits * SourceSamplesPerPixel;
    if (row.Mask == EveryPixel && pixelBits == bits && bits == TargetBitsPerSample &&
        (bits == 1 || bits == 8)) {
        std::copy_n(row.Samples[0], (row.Count * bits + 7) / 8, row.Target);
        return;
    }

    const unsigned sourceMax = (1U << bits) - 1;
    const unsigned targetMax = (1U << TargetBitsPerSample) - 1;
    row.ForEachPlace([=](std::size_t from, std::size_t to) {
        const auto place = from * pixelBits;
        const unsigned sample = row.Samples[0][place / 8] >> (8 - bits - place % 8) & sourceMax;
        const unsigned index = sourceMax == targetMax ? sample : sample * targetMax / sourceMax;
        if (targetMax > 1)
            row.Target[to] = index;
        else
            row.Target[to / 8] = (row.Target[to / 8] & ~(0x80 >> to % 8)) | index << (7 - to % 8);
    });
}

// One byte a pixel, as the palette expects (CreateColorPalette).
void TColorManager::RowIndexed16To8(const TRow& row) const {
    row.ForEachWidePixel([](auto sample, std::uint8_t* pixel) { *pixel = Sample16To8(sample(0)); });
}

void TColorManager::RowIndexed16ToBGR(const TRow& row) const {
    if (IndexColors.empty())
        return row.ForEachWidePixel(
            [](auto sample, std::uint8_t* pixel) { std::fill_n(pixel, 3, Sample16To8(sample(0))); });
    row.ForEachWidePixel([colors = IndexColors.data()](auto sample, std::uint8_t* pixel) {
        const auto& color = colors[sample(0)]; // there is one for every index of 16 bits
        pixel[0] = color.Blue;
        pixel[1] = color.Green;
        pixel[2] = color.Red;
    });
}

void TColorManager::RowGray(const TRow& row) const {
    row.ForEachPixel([](auto sample, std::uint8_t* pixel) { *pixel = sample(0); });
}

void TColorManager::RowBGRToBGR(const TRow& row) const {
    if (row.IsPlainTriplets() && !TargetOptions.UseGamma)
        std::copy_n(row.Samples[0], 3 * row.Count, row.Target);
    else
        CopyColors(row);
}

void TColorManager::RowRGBToBGR(const TRow& row) const {
    if (row.IsPlainTriplets() && !TargetOptions.UseGamma)
        return ReverseTriplets(row.Samples[0], row.Target, row.Count);
    auto swapped = row;
    std::swap(swapped.Samples[0], swapped.Samples[2]);
    CopyColors(swapped);
}

// Gamma is for the colours, never for alpha.
void TColorManager::CopyColors(const TRow& row) const {
    if (TargetOptions.UseGamma)
        row.ForEachPixel([gamma = GammaTable.data()](auto sample, std::uint8_t* pixel) {
            for (int n = 0; n < 3; ++n)
                pixel[n] = gamma[sample(n)];
        });
    else
        row.ForEachPixel([](auto sample, std::uint8_t* pixel) {
            for (int n = 0; n < 3; ++n)
                pixel[n] = sample(n);
        });
    if (SourceOptions.AlphaChannel && TargetOptions.AlphaChannel)
        row.ForEachPixel([](auto sample, std::uint8_t* pixel) { pixel[3] = sample(3); });
}

void TColorManager::RowCMYKToBGR(const TRow& row) const {
    if (row.Wide)
        row.ForEachWidePixel([](auto sample, std::uint8_t* pixel) { StoreCMYK<65535>(sample, pixel); });
    else
        row.ForEachNarrowPixel([](auto sample, std::uint8_t* pixel) { StoreCMYK<255>(sample, pixel); });
}

void TColorManager::RowLabToBGR(const TRow& row) const {
    // Of 16 bits the high byte is taken. Scaling would move the neutral point of a* and b* and, at the far
    // end, turn their sign.
    auto narrow = row;
    if (row.Wide)
        for (int n = 0; n < 3; ++n)
            narrow.Samples[n] += row.HighByte;

    const double lightnessUnit = SourceOptions.LabLightness255 ? 2.55 : 1;
    const unsigned bias = SourceOptions.LabChromaBiased ? 128 : 0;
    narrow.ForEachNarrowPixel([=](auto sample, std::uint8_t* pixel) {
        StoreLab(sample(0) / lightnessUnit, static_cast<std::int8_t>(sample(1) - bias),
                 static_cast<std::int8_t>(sample(2) - bias), pixel);
    });
}

// PhotoYCC differs only in its tables.
void TColorManager::RowYCbCrToBGR(const TRow& row) const {
    row.ForEachPixel([this](auto sample, std::uint8_t* pixel) {
        const long luma = sample(0);
        const unsigned cb = sample(1);
        const unsigned cr = sample(2);
        pixel[0] = ClampByte(luma + CbToBlueTable[cb]);
        pixel[1] = ClampByte(luma + CbToGreenTable[cb] + CrToGreenTable[cr]);
        pixel[2] = ClampByte(luma + CrToRedTable[cr]);
    });
}
