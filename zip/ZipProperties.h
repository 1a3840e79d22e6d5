// The writer's interface apart from the component itself: its enumerations, its events, its multi-disk
// settings and its plain properties, which the objects that carry out a run take from it.
#pragma once

#include "zip/UnZipProperties.h"
#include "zip/records/EndCentral.h"

// What becomes of an entry that FilesList names: replaced when its file is newer, or replaced in any case.
// Freshening updates too, but adds no file that the loaded directory lacks.
enum class TZipAction { zaUpdate, zaReplace, zaFreshen };
enum class TUpdateAction { uaReplacing, uaKeeping };

using TStartZipInfo =
    std::function<void(int numFiles, std::int64_t totalBytes, TEndCentral& endCentralRecord, bool& stopNow)>;
using TStartZipEvent = std::function<void(const std::string& name, TZipHeaderInfo& zipHeader, bool& skip)>;
using TEndZipFileEvent = std::function<void(const std::string& name, std::uint32_t uncompressedSize,
                                            std::uint32_t compressedSize, std::uint32_t currentZipSize)>;
using TDisposeEvent = std::function<void(const std::string& name, bool& skip)>;
using TDeleteEvent = std::function<void(const std::string& name, bool& skip)>;
using TNoSuchFileEvent = std::function<void(const std::string& name)>;
using TZipComplete = std::function<void(int fileCount)>;
using TUpdateEvent = std::function<void(TUpdateAction action, int fileIndex)>;

struct TMultiZipInfo {
    std::int64_t BlockSize = 1457600;
    std::int64_t FirstBlockSize = 1457600;
    std::int64_t SaveOnFirstDisk = 0;    // bytes to leave free on the first disk of a span set
    bool SaveZipInfoOnFirstDisk = false; // write the zip configuration file
    TMultiMode MultiMode = TMultiMode::mmNone;
    bool CheckDiskLabels = true;
    bool WriteDiskLabels = true;
};

// The writer's plain properties and its events.
struct TZipProperties {
    int PackLevel = 6; // 1 to 9, or 0 to store
    bool Recurse = false;
    bool Dispose = false; // delete the files once the archive is safe on disk
    TZipAction ZipAction = TZipAction::zaUpdate;
    TMultiZipInfo MultiZipInfo;
    bool Store83Names = false; // changes nothing where files have no short names, as here
    std::string TempPath;      // where multi-disk output is staged; by default the system's folder
    bool SkipIfArchiveBitNotSet = false;
    bool ResetArchiveBitOnZip = false;
    // Patterns. One with a "/" is matched against the whole name, any other against its last component.
    std::vector<std::string> ExcludeList;
    std::vector<std::string> NoCompressList;
    bool AddDirEntriesOnRecurse = false;

    TStartZipEvent OnStartZip;
    TStartZipInfo OnStartZipInfo; // after the old entries, and only when there are new files
    TEndZipFileEvent OnEndZip;
    TDisposeEvent OnDisposeFile;
    TDeleteEvent OnDeleteEntry; // no operation fires it
    TNoSuchFileEvent OnNoSuchFile;
    TZipComplete OnZipComplete; // not when an exception ends the run
    TUpdateEvent OnUpdate;
};
