// Inflate must undo deflate, at every level.

#include "tests/zip/support/Codecs.h"

#include <cstdlib>

// Three bytes choose the level, the size of the reads, and how often the rest is repeated. Each repetition
// differs a little, so that small inputs, too, fill blocks and make the window slide.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int level = 1 + data[0] % 9;
    const std::size_t readSize = 1 + data[1] * data[1];
    std::string piece(TextOf({data + 3, size - 3}));
    std::string text;
    for (std::size_t round = 0; round <= data[2] && text.size() < 100'000; ++round) {
        text += piece;
        for (auto place = round % 7; place < piece.size(); place += 1 + data[0] / 9)
            piece[place] = static_cast<char>(piece[place] * 5 + round);
    }

    const auto deflated = Deflated(text, level, readSize);
    if ((deflated.IsStored ? deflated.Data : Decoded(deflated.Data, Inflate)) != text)
        std::abort();
    return 0;
}
