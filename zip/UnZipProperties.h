// The reader's interface apart from the component itself: its enumerations, its events, and its plain
// properties, which the objects that carry out a run take from it. The one event that hands its handler
// the component, OnGetNextDisk, is the component's own.
#pragma once

#include "zip/Progress.h"
#include "zip/records/SortedZip.h"

#include <functional>
#include <string>
#include <vector>

enum class TUZOverwriteMode { Prompt, Always, Never, ifNewer, ifOlder };
// What a file without an end record is taken for.
enum class TIncompleteZipMode { izAssumeMulti, izAssumeBad, izAssumeNotAZip };
// One file, one file on each of several removable disks, or numbered files side by side.
enum class TMultiMode { mmNone, mmSpan, mmBlocks };
// Beyond the first four: an entry whose encryption no password would make readable here; for the writer,
// sources that are not packed since they cannot be stored as they are; and an entry whose data is not its
// own but overlaps that of another.
enum class TSkipReason {
    srBadPassword,
    srNoOverwrite,
    srFileOpenError,
    srFileCreateError,
    srUnsupportedEncryption,
    srFileChanged,     // its size or write time differed once it was read
    srLinkToDirectory, // which is not followed, named or met in a walk
    srNotAFile,        // a pipe, a socket or a device
    srFileTooLarge,    // 4 GiB or more, which the records cannot hold
    srDamaged,         // its data overlaps that of another entry
    srBrokenLink,      // a link to nothing
};

// A file index is a place in the sorted view; the writer, whose files have none yet, gives -1.
using TStartUnzipInfo = std::function<void(int numFiles, std::int64_t totalBytes, bool& stopNow)>;
using TStartUnZipEvent = std::function<void(int fileIndex, std::string& name, bool& skip)>;
using TEndUnZipEvent = std::function<void(int fileIndex, const std::string& name)>;
using TPromptForOverwrite = std::function<void(bool& overWriteIt, int fileIndex, std::string& name)>;
using TSkippingFile = std::function<void(TSkipReason, const std::string& name, int fileIndex, bool& retry)>;
using TBadPassword = std::function<void(int fileIndex, std::string& newPassword)>;
using TBadCRC = std::function<void(std::uint32_t calcCRC, std::uint32_t storedCRC, int fileIndex)>;
using TIncompleteZip = std::function<void(TIncompleteZipMode& incompleteMode)>;
using TUnZipComplete = std::function<void(int fileCount)>;
using TGetNextBuffer =
    std::function<void(char*& buffer, const std::string& name, int amountUsed, int bufferNum, bool& quit)>;

// The reader's plain properties and its events.
struct TUnZipProperties {
    // What the next run takes, which empties it. The reader matches each line against an entry's path and
    // name, as a pattern and without regard to case.
    std::vector<std::string> FilesList;
    // The lines are names, never patterns: each stands for the entry, or the file or directory, so named.
    bool ExactNames = false;
    bool DoAll = false; // extract every entry, whatever the list says

    TZipSortMode SortMode = TZipSortMode::ByNone; // takes effect when the directory is read next
    bool RecreateDirs = false;
    TUZOverwriteMode OverwriteMode = TUZOverwriteMode::Prompt;
    TIncompleteZipMode IncompleteZipMode = TIncompleteZipMode::izAssumeMulti;
    bool KeepZipOpen = false;
    bool DoProcessMessages = true;
    bool RetainAttributes = true;
    bool ReplaceReadOnly = false;

    TStartUnzipInfo OnStartUnZipInfo;
    TFilePercentDone OnFilePercentDone;
    TTotalPercentDone OnTotalPercentDone;
    TStartUnZipEvent OnStartUnZip;
    TEndUnZipEvent OnEndUnZip;
    TPromptForOverwrite OnPromptForOverwrite; // takes the place of the built-in question
    TSkippingFile OnSkippingFile;             // only the writer's srFileOpenError can be retried
    TBadPassword OnBadPassword;               // another password tries the entry again
    TBadCRC OnBadCRC;                         // any entry, not encrypted, whose data did not come out right
    TIncompleteZip OnInCompleteZip;
    TUnZipComplete OnUnZipComplete; // also when an exception ends the run
    TGetNextBuffer OnGetNextBuffer; // no operation fires it
};
