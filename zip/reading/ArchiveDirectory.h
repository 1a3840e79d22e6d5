// All that is known about an archive without looking at its entries' data.
#pragma once

#include "zip/records/EndCentral.h"
#include "zip/records/SortedZip.h"

struct TArchiveDirectory {
    TSortedZip Entries;
    TEndCentral EndCentral;
    bool EntriesMissing = false;  // the recovery scan did not find them all
    bool CommentsChanged = false; // since the directory was read or written
};
