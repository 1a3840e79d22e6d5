#include "zip/reading/DataRanges.h"

#include <algorithm>

TDataRanges::TDataRanges(int count, const std::function<const TZipHeaderInfo&(int index)>& entry) {
    constexpr std::uint64_t localFixedSize = 30;
    Places.reserve(count);
    for (int index = 0; index < count; ++index) {
        const auto& each = entry(index);
        Places.push_back({.Disk = each.DiskNumberStart,
                          .Offset = each.LocalHeaderOffset,
                          .LeastEnd = each.LocalHeaderOffset + localFixedSize + each.CompressedSize});
    }
    std::ranges::sort(Places, {}, &TPlace::Key);

    std::uint64_t furthest = 0;
    for (std::size_t place = 0; place < Places.size(); ++place) {
        if (place > 0 && Places[place].Disk != Places[place - 1].Disk)
            furthest = 0;
        Places[place].EndBefore = furthest;
        furthest = std::max(furthest, Places[place].LeastEnd);
    }
}

bool TDataRanges::Overlaps(const TZipHeaderInfo& entry, std::uint64_t dataStart) const {
    const std::pair<std::uint32_t, std::uint64_t> key{entry.DiskNumberStart, entry.LocalHeaderOffset};
    const auto place = std::ranges::lower_bound(Places, key, {}, &TPlace::Key);
    if (place == Places.end() || place->Key() != key) // not one of the entries
        return false;
    const auto next = std::next(place);
    const bool reachesNext =
        next != Places.end() && next->Disk == key.first && dataStart + entry.CompressedSize > next->Offset;
    return reachesNext || place->EndBefore > dataStart;
}
