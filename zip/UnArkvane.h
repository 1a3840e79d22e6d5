// The component that opens a zip archive, lists its entries and extracts them.
#pragma once

#include "zip/ArchiveNames.h"
#include "zip/Errors.h"
#include "zip/UnZipProperties.h"
#include "zip/reading/ArchiveDirectory.h"
#include "zip/reading/ArchiveInput.h"

class TUnArkvane;

using TGetNextDisk = std::function<void(TUnArkvane& sender, int nextDisk, std::string& name)>;

// Asks the user for the disk of a span set, or names the part of a block set.
void DefaultGetNextDisk(TUnArkvane& sender, int nextDisk, std::string& name);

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
    TGetNextDisk OnGetNextDisk = DefaultGetNextDisk; // disks count from 1; an empty name declines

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
    // Raises EUserCanceled when the disk or part is declined, EMissingPart when the part named is not there.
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
