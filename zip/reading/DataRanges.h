// Where the entries of an archive keep their data, so that no two entries are made of the same bytes.
// A well-known trick quotes each local header inside the data of the entry before it, and so lets thousands
// of entries decode one compressed kernel: a small archive that would fill the disk.
#pragma once

#include "zip/records/ZipHeaderInfo.h"

#include <functional>
#include <utility>
#include <vector>

class TDataRanges {
public:
    TDataRanges(int count, const std::function<const TZipHeaderInfo&(int index)>& entry);

    // With the entry's data beginning at this position of its disk: true when that data reaches into another
    // entry's local header or data. The data of the others counts from the least end that their central
    // records allow, since their local headers have not been read.
    bool Overlaps(const TZipHeaderInfo& entry, std::uint64_t dataStart) const;

private:
    struct TPlace {
        std::uint32_t Disk;
        std::uint64_t Offset;
        std::uint64_t LeastEnd;
        std::uint64_t EndBefore = 0; // the furthest least end of the entries before it on its disk

        std::pair<std::uint32_t, std::uint64_t> Key() const { return {Disk, Offset}; }
    };

    std::vector<TPlace> Places; // in archive order
};
