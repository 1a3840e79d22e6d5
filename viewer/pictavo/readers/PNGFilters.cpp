#include "viewer/pictavo/readers/PNGFilters.h"

#include <algorithm>
#include <array>

namespace {

// The neighbour nearest to left + above - upperLeft, in a form without branches: in a photograph each of
// the three wins at random.
int PaethPredictor(int left, int above, int upperLeft) {
    const int threshold = 3 * upperLeft - left - above;
    const int low = std::min(left, above);
    const int high = std::max(left, above);
    const int lowOrCorner = high <= threshold ? low : upperLeft;
    return threshold <= low ? high : lowOrCorner;
}

// With the pixel's size known, its left neighbours stay in registers.
template <std::size_t PixelSize, typename Predictor>
void AddPredictions(TWritableBytes row, TBytes prior, Predictor predict) {
    std::array<int, PixelSize> left{};
    std::array<int, PixelSize> upperLeft{};
    for (std::size_t pixel = 0; pixel + PixelSize <= row.size(); pixel += PixelSize)
        for (std::size_t n = 0; n < PixelSize; ++n) {
            const int above = prior[pixel + n];
            left[n] = (row[pixel + n] + predict(left[n], above, upperLeft[n])) & 0xFF;
            upperLeft[n] = above;
            row[pixel + n] = left[n];
        }
}

template <std::size_t PixelSize>
void Unfilter(unsigned filterType, TWritableBytes row, TBytes prior) {
    enum { None, Sub, Up, Average, Paeth };
    switch (filterType) {
    case Sub:
        return AddPredictions<PixelSize>(row, prior, [](int left, int, int) { return left; });
    case Up:
        return AddPredictions<1>(row, prior, [](int, int above, int) { return above; });
    case Average:
        return AddPredictions<PixelSize>(row, prior,
                                         [](int left, int above, int) { return (left + above) >> 1; });
    case Paeth:
        return AddPredictions<PixelSize>(row, prior,
                                         [](auto... around) { return PaethPredictor(around...); });
    default:
        return;
    }
}

} // namespace

void ApplyPNGFilter(unsigned filterType, TWritableBytes row, TBytes prior, unsigned bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1:
        return Unfilter<1>(filterType, row, prior);
    case 2:
        return Unfilter<2>(filterType, row, prior);
    case 3:
        return Unfilter<3>(filterType, row, prior);
    case 4:
        return Unfilter<4>(filterType, row, prior);
    case 6:
        return Unfilter<6>(filterType, row, prior);
    default:
        return Unfilter<8>(filterType, row, prior);
    }
}
