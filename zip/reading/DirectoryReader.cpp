#include "zip/reading/DirectoryReader.h"

#include "platform/Volumes.h"
#include "zip/ArchiveNames.h"
#include "zip/Errors.h"

namespace {

TMultiMode MultiModeOf(const TEndCentral& end, const std::string& zipName) {
    if (end.ThisDisk == 0)
        return TMultiMode::mmNone;
    // A relative name says nothing about a drive, and so cannot mean "whatever disk is in it".
    const bool onRemovable = zipName.starts_with('/') && Volumes().IsRemovable(Volumes().VolumeOf(zipName));
    return onRemovable ? TMultiMode::mmSpan : TMultiMode::mmBlocks;
}

// Reads the central records that follow each other from a stream's position on.
class TCentralRecords {
public:
    explicit TCentralRecords(TStream& stream)
        : Stream(stream), Ahead(TZipHeaderInfo::ReadCentralFromStream(stream)) {}

    // Only the next record shows whether a record's extra field is really there, hence the look ahead.
    std::optional<TZipHeaderInfo> Next() {
        auto record = std::exchange(Ahead, std::nullopt);
        if (record && !ReadAhead()) {
            auto repaired = *record;
            if (repaired.DropClaimedExtra(Stream) && ReadAhead())
                return repaired;
        }
        return record;
    }

private:
    bool ReadAhead() {
        const auto start = Stream.Position();
        Ahead = TZipHeaderInfo::ReadCentralFromStream(Stream);
        if (!Ahead)
            Stream.Seek(start);
        return Ahead.has_value();
    }

    TStream& Stream;
    std::optional<TZipHeaderInfo> Ahead;
};

class TDirectoryReader {
public:
    TDirectoryReader(const TDirectoryContext& context, TArchiveInput& archive)
        : Context(context), Archive(archive) {}

    TArchiveDirectory Read() && {
        Archive.CurrentDisk = Archive.LastDisk = 0;
        if (const auto end = TEndCentral::FindEndCentral(Archive))
            ReadFromArchive(*end);
        else if (!ReadFromConfigFile())
            ReadIncomplete();
        return std::move(Directory);
    }

private:
    // An archive stored in this one has an end record too, which is all that is left at the end when this
    // one is cut short. So a record is taken at its word only where its directory is.
    void ReadFromArchive(const TEndCentral& end) {
        TakeEndCentral(end);
        Archive.CurrentDisk = end.ThisDisk;
        if (end.TotalEntries > 0)
            Archive.SelectDisk(end.CentralStartDisk);
        Archive.Seek(end.CentralDirOffset);
        if (ReadCentralRecords(Archive) && (Directory.Entries.Count() > 0 || EndsItsDirectory(end)))
            return;
        Directory.Entries = RebuildFromLocalHeaders(Context.Scan, Archive);
        if (static_cast<std::int64_t>(Archive.Position()) != end.DirectoryInFront()) {
            Directory.EndCentral = {}; // neither its count nor its comment is this archive's
            Directory.EntriesMissing = true;
        }
        CompleteRecoveredEntries();
    }

    // Whether the record stands right behind its directory, and not in the data of an entry. An empty file is
    // an empty archive, and on a multi-disk set the directory may begin on another disk.
    bool EndsItsDirectory(const TEndCentral& end) const {
        return end.DirectoryInFront() == end.CentralDirOffset || end.ThisDisk > 0 || Archive.Size() == 0;
    }

    bool ReadFromConfigFile() {
        const auto name = ZipConfigFileName(Context.Scan.ZipName);
        if (!FileExists(name))
            return false;
        TLFNFileStream file(name);
        const auto end = TEndCentral::FindEndCentral(file);
        // An empty file is an empty archive, but no description of one that is not empty.
        if (!end || file.Size() == 0)
            return false;
        TakeEndCentral(*end);
        file.Seek(0);
        if (!ReadCentralRecords(file)) {
            Directory.Entries = RebuildFromLocalHeaders(Context.Scan, Archive);
            CompleteRecoveredEntries();
        }
        return true;
    }

    void ReadIncomplete() {
        if (Context.OnInCompleteZip)
            Context.OnInCompleteZip(Context.IncompleteZipMode);
        if (Context.IncompleteZipMode == TIncompleteZipMode::izAssumeNotAZip)
            throw ENotAZipFile();
        if (Context.IncompleteZipMode == TIncompleteZipMode::izAssumeMulti)
            throw EIncompleteZip();
        // With no end record to count them, only a central directory behind the last one shows that
        // these were all the entries.
        Directory.Entries = RebuildFromLocalHeaders(Context.Scan, Archive);
        const auto records = CompleteFromCentralRecords();
        Directory.EntriesMissing = records == 0 || records > Directory.Entries.Count();
    }

    void TakeEndCentral(const TEndCentral& end) {
        Directory.EndCentral = end;
        Archive.LastDisk = end.ThisDisk;
        Context.SetMultiMode(MultiModeOf(end, Context.Scan.ZipName));
    }

    // Gives whether they are all there. A multi-disk set is not recovered.
    bool ReadCentralRecords(TStream& stream) {
        // Records beyond the count are taken too: writers have been known to let it wrap around.
        for (TCentralRecords records(stream); auto record = records.Next();)
            Directory.Entries.Add(std::move(*record));
        if (Directory.Entries.Count() >= Directory.EndCentral.TotalEntries &&
            Directory.Entries.RestoreArchiveOrder())
            return true;
        if (Directory.EndCentral.ThisDisk > 0)
            throw EBadZipFile();
        return false;
    }

    void CompleteRecoveredEntries() {
        CompleteFromCentralRecords();
        if (Directory.Entries.Count() < Directory.EndCentral.TotalEntries)
            Directory.EntriesMissing = true;
    }

    // The scan stops where the central records begin. They know what the local headers do not: attributes,
    // comments, and the system that a name comes from. Gives their number.
    int CompleteFromCentralRecords() {
        int count = 0;
        for (TCentralRecords records(Archive); auto record = records.Next(); ++count)
            if (auto* entry = RebuiltEntryOf(*record))
                *entry = std::move(*record);
        return count;
    }

    // When something has been put in front of an archive, all its offsets are short by that much.
    TZipHeaderInfo* RebuiltEntryOf(TZipHeaderInfo& record) {
        const auto prefix = Directory.Entries.Count() > 0 ? Directory.Entries.Get(0).LocalHeaderOffset : 0;
        for (const auto shift : {0U, prefix}) {
            record.LocalHeaderOffset += shift;
            if (auto* entry = Directory.Entries.Find(record); entry && entry->HasStoredNameOf(record))
                return entry;
        }
        return nullptr;
    }

    const TDirectoryContext& Context;
    TArchiveInput& Archive;
    TArchiveDirectory Directory;
};

} // namespace

TArchiveDirectory ReadZipDirectory(const TDirectoryContext& context, TArchiveInput& archive) {
    return TDirectoryReader(context, archive).Read();
}
