#include "zip/records/SortedZip.h"

#include "platform/Text.h"
#include "zip/Errors.h"
#include "zip/Progress.h"

#include <algorithm>
#include <numeric>

namespace {

std::pair<std::uint16_t, std::uint32_t> LocalHeaderPlace(const TZipHeaderInfo& entry) {
    return {entry.DiskNumberStart, entry.LocalHeaderOffset};
}

// The view ascends by these keys.
using TSortKey = std::pair<std::string, std::int64_t>;

TSortKey KeyOf(const TZipHeaderInfo& entry, TZipSortMode mode) {
    const auto ascending = [](std::string text) {
        std::ranges::transform(text, text.begin(),
                               [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
        return TSortKey(std::move(text), 0);
    };
    const auto descending = [](std::int64_t number) { return TSortKey("", -number); };

    switch (mode) {
    case TZipSortMode::ByName:
        return ascending(entry.FullName());
    case TZipSortMode::ByFileName:
        return ascending(entry.FileName());
    case TZipSortMode::ByDirectoryName:
        return ascending(entry.FilePath());
    case TZipSortMode::ByDate:
        return descending(ReadDosDateTime(entry.DosDateTime) ? FixDosDateTime(entry.DosDateTime) : 0);
    case TZipSortMode::ByCompressedSize:
        return descending(entry.CompressedSize);
    case TZipSortMode::ByUnCompressedSize:
        return descending(entry.UncompressedSize);
    default:
        return descending(PercentOf(entry.UncompressedSize, entry.CompressedSize));
    }
}

bool TiesKeepArchiveOrder(TZipSortMode mode) {
    return mode >= TZipSortMode::ByDate && mode <= TZipSortMode::ByUnCompressedSize;
}

} // namespace

void TSortedZip::Add(TZipHeaderInfo entry) {
    static_assert(MostEntries == 65520);
    if (Count() == MostEntries)
        throw EZipLimit("The archive holds more than 65,520 entries, more than Quorvel takes");
    View.push_back(Items.size());
    Items.push_back(std::move(entry));
}

bool TSortedZip::RestoreArchiveOrder() {
    if (!std::ranges::is_sorted(Items, {}, LocalHeaderPlace))
        std::ranges::sort(Items, {}, LocalHeaderPlace);
    return std::ranges::adjacent_find(Items, {}, LocalHeaderPlace) == Items.end();
}

TZipHeaderInfo* TSortedZip::Find(const TZipHeaderInfo& key) {
    const auto found = std::ranges::lower_bound(Items, LocalHeaderPlace(key), {}, LocalHeaderPlace);
    return found != Items.end() && LocalHeaderPlace(*found) == LocalHeaderPlace(key) ? &*found : nullptr;
}

void TSortedZip::Sort(TZipSortMode mode) {
    std::iota(View.begin(), View.end(), 0);
    if (mode == TZipSortMode::ByNone)
        return;
    std::vector<TSortKey> keys;
    keys.reserve(Items.size());
    for (const auto& entry : Items)
        keys.push_back(KeyOf(entry, mode));
    if (!TiesKeepArchiveOrder(mode))
        std::ranges::reverse(View);
    std::ranges::stable_sort(View, [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
}

std::size_t TSortedZip::PlaceOf(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(Format("Index %d is out of range", index));
    return View[index];
}
