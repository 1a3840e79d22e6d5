#include "zip/codecs/MatchFinder.h"

void TMatchFinder::Start(TSource source) {
    Source = std::move(source);
    End = 0;
    ShortHeads.fill(0);
    Heads.fill(0);
    Read(HalfWindow);
}

std::size_t TMatchFinder::Refill(std::size_t position) {
    const auto slid = position >= HalfWindow + MaxDistance ? HalfWindow : 0;
    if (slid > 0)
        Slide();
    while (NeedsRefill(position - slid))
        Read(2 * HalfWindow - End);
    return slid;
}

void TMatchFinder::Read(std::size_t count) {
    const auto got = Source({&Window[End], count});
    InputEnded = got == 0;
    End += got;
    // What an earlier input left here must have no say in the output.
    std::fill_n(&Window[End], Padding, 0);
}

void TMatchFinder::Slide() {
    End -= HalfWindow;
    std::memcpy(Window.data(), &Window[HalfWindow], End);
    const auto lower = [](auto& positions) {
        for (auto& position : positions)
            position -= std::min<std::uint16_t>(position, HalfWindow);
    };
    lower(ShortHeads);
    lower(Heads);
    lower(Chain);
}
