// One run of Zip: a new archive with the old one's entries, each kept or replaced, and then the new files.
#pragma once

#include "zip/codecs/Deflate.h"
#include "zip/reading/ArchiveInput.h"
#include "zip/writing/ArchiveOutput.h"
#include "zip/writing/SourceList.h"

#include <unordered_set>

class TUpdate {
public:
    // The old archive is read through its input, with the directory that the context has loaded.
    TUpdate(const TUpdateContext& context, TArchiveInput& oldArchive);

    // Writes the archive and puts it in place. Gives the name by which it is opened.
    std::string Run();

    // For the files that were zipped, once the archive is in place.
    void ClearArchiveBits() const;
    void DisposeFiles() const;

    TArchiveDirectory NewDirectory;
    int Count = 0; // the entries written from files

private:
    void OpenOutput();
    void ReserveRoomForConfigFile();
    void OpenOldArchive();
    void CopyLeadingBytes();

    void UpdateExistingEntries();
    bool IsToReplace(const TZipHeaderInfo& entry, const TSource& source) const;
    void CopyUnchangedEntry(TZipHeaderInfo entry);

    void AddNewFiles();
    bool ZipFileEntry(const TSource& source);
    bool ZipDirectoryEntry(const TSource& source);
    std::optional<TLFNFileStream> OpenSource(const std::string& name) const;
    bool LeaveOut(const TSource& source, TSkipReason reason, std::int64_t bytesRead);
    bool StartEntry(const TSource& source, TZipHeaderInfo& entry);
    void PlaceEntry(TZipHeaderInfo& entry);
    void AddToNewDirectory(TZipHeaderInfo entry);

    void WriteCentralDirectory();

    const TUpdateContext& Context;
    const TZipProperties& Writer;
    TArchiveInput& OldArchive;
    const TArchiveDirectory& OldDirectory;
    const bool IsMultiDisk;
    TProgress Progress;
    std::unique_ptr<TDeflater> Deflater = std::make_unique<TDeflater>();
    std::unique_ptr<TArchiveOutput> Output;

    std::vector<TSource> Sources; // still to be written
    std::vector<TSource> Zipped;  // each with its file's state as it was opened
    std::unordered_set<std::string> NewNames;
    int CountedDisk = 0; // the disk that EntriesThisDisk speaks of
};
