#include "zip/codecs/DecodeTable.h"

#include <algorithm>
#include <utility>

namespace {

// A short code fills every place whose low bits it is.
void Spread(std::span<TDecoded> table, unsigned code, unsigned length, TDecoded meaning) {
    for (std::size_t index = code; index < table.size(); index += std::size_t{1} << length)
        table[index] = meaning;
}

} // namespace

void BuildDecodeTables(TBytes lengths, std::span<const TDecoded> meanings, unsigned rootBits,
                       std::span<TDecoded> tables) {
    TCanonicalCode codes(lengths);
    if (codes.IsOverSubscribed() || (!codes.IsComplete() && codes.Longest > 1))
        throw EBadData();

    const auto root = tables.first(std::size_t{1} << rootBits);
    std::ranges::fill(root, TDecoded{0, TDecoded::Invalid});
    auto used = root.size();

    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const auto length = lengths[symbol];
        if (length == 0)
            continue;
        const auto code = codes.Next(length);
        const TDecoded meaning{meanings[symbol].Value, meanings[symbol].Kind, length};
        if (length <= rootBits) {
            Spread(root, code, length, meaning);
            continue;
        }
        const auto subBits = static_cast<std::uint8_t>(codes.Longest - rootBits);
        const auto subSize = std::size_t{1} << subBits;
        auto& link = root[code % root.size()];
        if (link.Kind != TDecoded::Link)
            link = {static_cast<std::uint16_t>(std::exchange(used, used + subSize)), TDecoded::Link, subBits};
        Spread(tables.subspan(link.Value, subSize), code >> rootBits, length - rootBits, meaning);
    }
}
