// The entries of an archive, in archive order and in a sorted view.
#pragma once

#include "zip/records/ZipHeaderInfo.h"

#include <vector>

// Names ascend; dates, sizes and rates descend.
enum class TZipSortMode {
    ByName,
    ByFileName,
    ByDirectoryName,
    ByDate,
    ByCompressedSize,
    ByUnCompressedSize,
    ByRate,
    ByNone,
};

class TSortedZip {
public:
    static constexpr int MostEntries = 65520;

    int Count() const { return static_cast<int>(Items.size()); }

    // At the end of the archive order and of the view. Raises EZipLimit when the list is full.
    void Add(TZipHeaderInfo entry);

    // Puts the entries in the order of their local headers; false when two share one.
    bool RestoreArchiveOrder();
    const std::vector<TZipHeaderInfo>& InArchiveOrder() const { return Items; }
    // The entry that has the same local header, or null.
    TZipHeaderInfo* Find(const TZipHeaderInfo& key);

    void Sort(TZipSortMode mode);
    // An entry of the view. Raises EListError.
    TZipHeaderInfo& Get(int index) { return Items[PlaceOf(index)]; }
    const TZipHeaderInfo& Get(int index) const { return Items[PlaceOf(index)]; }

private:
    std::size_t PlaceOf(int index) const;

    std::vector<TZipHeaderInfo> Items;
    std::vector<std::size_t> View;
};
