// Reads an archive's directory: from its central records, from the zip configuration file beside it, or
// failing those from its local headers.
#pragma once

#include "zip/UnZipProperties.h"
#include "zip/reading/ArchiveDirectory.h"
#include "zip/reading/ArchiveInput.h"
#include "zip/reading/Recovery.h"

// What reading a directory needs of the reader, and what it tells it.
struct TDirectoryContext {
    TScanContext Scan;
    TIncompleteZipMode& IncompleteZipMode; // the choice of OnInCompleteZip stays
    const TIncompleteZip& OnInCompleteZip;
    // Told as soon as the end record is read: the central records may go on on other disks.
    std::function<void(TMultiMode)> SetMultiMode;
};

// Raises EIncompleteZip, ENotAZipFile, EBadZipFile, and EZipLimit, also for more entries than a directory
// holds.
TArchiveDirectory ReadZipDirectory(const TDirectoryContext& context, TArchiveInput& archive);
