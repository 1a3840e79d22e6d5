#include "viewer/pictavo/readers/TIFFPredictor.h"

#include <array>

namespace {

// With the number of samples known, the sums stay in registers.
template <std::size_t Samples>
void UndoNarrow(TWritableBytes row) {
    std::array<unsigned, Samples> sums{};
    for (std::size_t pixel = 0; pixel + Samples <= row.size(); pixel += Samples)
        for (std::size_t n = 0; n < Samples; ++n)
            row[pixel + n] = sums[n] += row[pixel + n];
}

void UndoWide(TWritableBytes row, std::size_t samples, bool bigEndian) {
    const std::size_t high = bigEndian ? 0 : 1;
    const auto sampleAt = [=](std::size_t offset) {
        return row[offset + high] << 8 | row[offset + 1 - high];
    };
    for (auto offset = 2 * samples; offset + 2 <= row.size(); offset += 2) {
        const unsigned sum = sampleAt(offset) + sampleAt(offset - 2 * samples);
        row[offset + high] = sum >> 8;
        row[offset + 1 - high] = sum;
    }
}

} // namespace

void UndoPredictor(TWritableBytes row, const TImageProperties& image) {
    static constexpr std::array narrow{UndoNarrow<1>, UndoNarrow<2>, UndoNarrow<3>, UndoNarrow<4>};
    if (image.BitsPerSample == 16)
        UndoWide(row, image.SamplesPerPixel, image.Options.ioBigEndian);
    else
        narrow.at(image.SamplesPerPixel - 1)(row);
}
