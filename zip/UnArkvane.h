// The component that opens a zip archive, lists its entries and extracts them.
#pragma once

#include "zip/Errors.h"
#include "zip/Progress.h"
#include "zip/reading/ArchiveDirectory.h"
#include "zip/reading/ArchiveInput.h"

class TUnArkvane;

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
    srLinkToDirectory, // met in a walk, which does not follow links
    srNotAFile,        // a pipe, a socket or a device
    srFileTooLarge,    // 4 GiB or more, which the records cannot hold
    srDamaged,         // its data overlaps that of another entry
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
using TGetNextDisk = std::function<void(TUnArkvane& sender, int nextDisk, std::string& name)>;
using TUnZipComplete = std::function<void(int fileCount)>;
using TGetNextBuffer =
    std::function<void(char*& buffer, const std::string& name, int amountUsed, int bufferNum, bool& quit)>;

// Asks the user for the disk of a span set, or names the part of a block set.
void DefaultGetNextDisk(TUnArkvane& sender, int nextDisk, std::string& name);

// Part 1 of "backup.zip" is "backup.001".
std::string BlockPartName(const std::string& zipName, int part);
std::string ZipConfigFileName(const std::string& zipName);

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
    TGetNextDisk OnGetNextDisk = DefaultGetNextDisk; // disks count from 1; an empty name declines
    TUnZipComplete OnUnZipComplete;                  // also when an exception ends the run
    TGetNextBuffer OnGetNextBuffer;                  // no operation fires it
};

class TUnArkvane : public TUnZipProperties {
public:
    static constexpr int ThisVersion = 221;

    TUnArkvane() = default;
    TUnArkvane(const TUnArkvane&) = delete;
    TUnArkvane& operator=(const TUnArkvane&) = delete;
    virtual ~TUnArkvane() = default;

    // Copies the three names, the plain properties and the events.
    virtual void Assign(const TUnArkvane& source);

    std::string Password;
    bool FlushFilesOnClose = false;

    // Reading a multi-disk set moves the name to the part read last.
    const std::string& ZipName() const { return ArchiveName; }
    // A name that ends in "?" lets the user choose a file; raises EUserCanceled.
    virtual void SetZipName(const std::string& value);

    // Empty for the current directory.
    const std::string& DestDir() const { return Destination; }
    // "?" lets the user choose a directory; raises EUserCanceled.
    void SetDestDir(const std::string& value);

    // The beginning that is cut from paths: of entries when they are extracted, of files when packed.
    const std::string& RootDir() const { return Root; }
    void SetRootDir(const std::string& value);

    // Reading an archive's directory sets the mode to what the archive is.
    virtual TMultiMode GetMultiMode() const { return MultiMode; }
    virtual void SetMultiMode(TMultiMode value) { MultiMode = value; }
    virtual bool GetCheckDiskLabels() const { return CheckDiskLabels; }
    virtual void SetCheckDiskLabels(bool value) { CheckDiskLabels = value; }

    // Loads the directory. An incomplete archive gives an empty one.
    void ReadZip();
    // Gives the number of entries extracted.
    int UnZip();

    // Opens the archive, and reads its directory unless that of the very same file is loaded.
    void OpenZip();
    void CloseZip();
    // Closes the archive and forgets it, its name too.
    void ClearZip();
    // Raises EUserCanceled when the disk or part is not to be had.
    void GetNextDisk(int nextDisk);

    // The loaded directory, in the sorted view. An index out of range raises EListError.
    int Count() const { return Directory.Entries.Count(); }
    const TZipHeaderInfo& Entry(int index) const { return Directory.Entries.Get(index); }
    std::string EntryName(int index) const { return Entry(index).FileName(); }
    std::string EntryPath(int index) const { return Entry(index).FilePath(); }
    TLocalTime EntryDateTime(int index) const;
    std::uint32_t EntrySize(int index) const { return Entry(index).UncompressedSize; }
    std::uint32_t EntryAttributes(int index) const { return Entry(index).ExternalAttributes; }
    void SortEntries(TZipSortMode mode);
    // The directory was damaged, and not all of its entries could be recovered.
    bool EntriesMissing() const { return Directory.EntriesMissing; }

    const std::string& EntryComment(int index) const { return Entry(index).FileComment; }
    void SetEntryComment(int index, const std::string& text);
    const std::string& ZipComment() const { return Directory.EndCentral.ZipCommentText; }
    void SetZipComment(const std::string& text);
    bool CommentsChanged() const { return Directory.CommentsChanged; }

    // For the objects that carry out a run.
    void ProcessMessages() const;
    // Gives whether the handler asks for another try.
    bool ReportSkipped(TSkipReason reason, const std::string& name, int fileIndex = -1) const;

protected:
    void ForgetArchive();

    std::string ArchiveName;
    TArchiveInput Archive{[this](int nextDisk) { GetNextDisk(nextDisk); }};
    TArchiveDirectory Directory;
    // The file as it was when the directory was loaded; nothing while none is.
    std::optional<TFileInfo> ArchiveState;

private:
    void LoadDirectory();
    bool CheckDiskLabel(const std::string& name, int diskNumber) const;

    std::string Destination;
    std::string Root;
    TMultiMode MultiMode = TMultiMode::mmNone;
    bool CheckDiskLabels = true;
};
