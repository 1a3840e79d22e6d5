// What one update reads of the writer, changes in it, and fires on it. The objects of the run take it in
// place of the component.
#pragma once

#include "zip/ZipProperties.h"
#include "zip/reading/ArchiveDirectory.h"

struct TUpdateContext {
    const TUnZipProperties& Reader;  // FilesList, ExactNames, and the events that the reader fires too
    TZipProperties& Writer;          // a multi-disk run reserves room for the configuration file in it
    const TArchiveDirectory& Loaded; // of the archive as last read, which OpenZip may read again
    std::string ZipName;
    std::string RootDir;
    std::string Password;
    bool FlushFilesOnClose = false;
    bool StorePaths = false;
    bool RelativePaths = false;
    bool StoreVolumes = false;

    // Opens the old archive, and reads its directory unless that of the very same file is loaded.
    std::function<void()> OpenZip;
    std::function<void()> ProcessMessages;
    // Fires OnSkippingFile, and gives whether the handler asks for another try.
    std::function<bool(TSkipReason reason, const std::string& name)> ReportSkipped;
    // Asks OnGetNextDisk for the disk, counted from 1, under the name; empty when there is no handler.
    std::function<void(int nextDisk, std::string& name)> GetNextDisk;
};
