#include "zip/writing/Update.h"

#include "platform/Text.h"
#include "zip/Errors.h"
#include "zip/writing/EntryWriter.h"
#include "zip/writing/MultiDiskOutput.h"
#include "zip/writing/SingleOutput.h"

#include <unordered_map>

namespace {

bool IsUnchanged(const TSource& source) {
    const auto now = FileInfo(source.Name);
    return now && IsSameState(*now, *source.Info);
}

} // namespace

TUpdate::TUpdate(const TUpdateContext& context, TArchiveInput& oldArchive)
    : Context(context), Writer(context.Writer), OldArchive(oldArchive), OldDirectory(context.Loaded),
      IsMultiDisk(Writer.MultiZipInfo.MultiMode != TMultiMode::mmNone),
      Progress(context.Reader.OnFilePercentDone, context.Reader.OnTotalPercentDone) {}

std::string TUpdate::Run() {
    Sources = ExpandFilesList(Context);
    for (const auto& source : Sources)
        Progress.TotalBytes += source.Size();

    OpenOutput();
    if (!IsMultiDisk && FileExists(Context.ZipName)) {
        OpenOldArchive();
        CopyLeadingBytes();
        UpdateExistingEntries();
    } else if (OldDirectory.CommentsChanged) {
        NewDirectory.EndCentral.ZipCommentText = OldDirectory.EndCentral.ZipCommentText;
    }
    AddNewFiles();
    WriteCentralDirectory();
    return Output->Commit();
}

void TUpdate::ClearArchiveBits() const {
    for (const auto& source : Zipped)
        ClearArchiveBit(source.Name, *source.Info);
}

void TUpdate::DisposeFiles() const {
    for (const auto& source : Zipped) {
        // The archive does not hold what has changed since it was read, and that includes the archive itself.
        if (!IsUnchanged(source))
            continue;
        bool skip = false;
        if (Writer.OnDisposeFile)
            Writer.OnDisposeFile(source.Name, skip);
        if (!skip)
            DeleteFile(source.Name);
    }
}

void TUpdate::OpenOutput() {
    const bool toDisk = Context.FlushFilesOnClose || Writer.Dispose;
    if (IsMultiDisk) {
        ReserveRoomForConfigFile();
        Output = std::make_unique<TMultiDiskOutput>(Context, Progress, toDisk);
    } else {
        Output = std::make_unique<TSingleOutput>(Context.ZipName, toDisk);
    }
}

void TUpdate::ReserveRoomForConfigFile() {
    if (!Context.Writer.MultiZipInfo.SaveZipInfoOnFirstDisk)
        return;
    const int typicalRecord = Context.StorePaths ? 83 : 58;
    constexpr int margin = 2048;
    Context.Writer.MultiZipInfo.SaveOnFirstDisk +=
        std::ssize(Sources) * typicalRecord + margin +
        static_cast<std::int64_t>(OldDirectory.EndCentral.EndCentralSize());
}

void TUpdate::OpenOldArchive() {
    Context.OpenZip();
    if (OldDirectory.EndCentral.ThisDisk > 0)
        throw EZipRefused("A multi-disk archive cannot be updated");
    if (OldDirectory.EntriesMissing)
        throw EZipRefused("The archive is damaged, and an update would lose some of its entries");
    NewDirectory.EndCentral.ZipCommentText = OldDirectory.EndCentral.ZipCommentText;
}

// What stands before the first entry, such as the program of a self-extracting archive or the script that
// unpacks it, stays in front of the new archive, whose offsets count it. An empty archive has its directory
// there.
void TUpdate::CopyLeadingBytes() {
    const auto& entries = OldDirectory.Entries.InArchiveOrder();
    const std::uint64_t size =
        entries.empty() ? OldDirectory.EndCentral.CentralDirOffset : entries.front().LocalHeaderOffset;
    OldArchive.Seek(0);
    CopyPieces(OldArchive, Output->Stream(), size, [this](std::size_t) { Context.ProcessMessages(); });
}

void TUpdate::UpdateExistingEntries() {
    std::unordered_map<std::string_view, std::size_t> firstSourceOf;
    for (std::size_t place = 0; place < Sources.size(); ++place)
        firstSourceOf.emplace(Sources[place].EntryName, place);

    for (int index = 0; index < OldDirectory.Entries.Count(); ++index) {
        auto entry = OldDirectory.Entries.Get(index);
        bool replaced = false;
        if (const auto match = firstSourceOf.extract(entry.SourceName())) {
            auto& source = Sources[match.mapped()];
            const bool replace = IsToReplace(entry, source);
            if (Writer.OnUpdate)
                Writer.OnUpdate(replace ? TUpdateAction::uaReplacing : TUpdateAction::uaKeeping, index);
            replaced = replace && ZipFileEntry(source);
            source.Name.clear();
        }
        if (!replaced)
            CopyUnchangedEntry(std::move(entry));
    }
    std::erase_if(Sources, [](const TSource& source) { return source.Name.empty(); });
}

bool TUpdate::IsToReplace(const TZipHeaderInfo& entry, const TSource& source) const {
    // What is no file has no date to go by; the attempt to read it will tell the caller.
    if (Writer.ZipAction == TZipAction::zaReplace || !source.Info || !source.Info->IsFile())
        return true;
    const auto entryTime = ReadDosDateTime(entry.DosDateTime) ? FixDosDateTime(entry.DosDateTime) : DosNow();
    return entryTime < ToDosDateTime(source.Info->WriteTime);
}

void TUpdate::CopyUnchangedEntry(TZipHeaderInfo entry) {
    if (entry.NeedsCentralExtra())
        throw EZipRefused("The archive cannot be updated without spoiling its entry " +
                          VisibleText(entry.FullName()));
    if (NewNames.contains(entry.SourceName()))
        throw EZipRefused("The archive cannot be updated, since it would hold " +
                          VisibleText(entry.FullName()) + " twice");
    OldArchive.Seek(entry.LocalHeaderOffset);
    const auto extra = TZipHeaderInfo::SkipLocalHeader(OldArchive);

    PlaceEntry(entry);
    auto& output = Output->Stream();
    entry.SaveLocalToStream(output, extra);
    CopyPieces(OldArchive, output, entry.CompressedSize, [this](std::size_t) { Context.ProcessMessages(); });
    if (entry.HasDescriptor())
        entry.SaveDescriptorToStream(output, extra);
    AddToNewDirectory(std::move(entry));
}

void TUpdate::AddNewFiles() {
    bool stopNow = false;
    if (!Sources.empty() && Writer.OnStartZipInfo)
        Writer.OnStartZipInfo(static_cast<int>(Sources.size()), Progress.TotalBytes, NewDirectory.EndCentral,
                              stopNow);
    if (stopNow)
        throw EUserCanceled();
    if (IsMultiDisk)
        Progress.TotalBytes *= 2; // read once, and copied once from staging
    for (const auto& source : Sources)
        ZipFileEntry(source);
}

// False when nothing was written.
bool TUpdate::ZipFileEntry(const TSource& source) {
    if (source.IsDirectoryEntry())
        return ZipDirectoryEntry(source);
    auto input = OpenSource(source.Name);
    if (!input)
        return false;
    const auto info = FileInfo(input->Handle());
    if (!info)
        throw EReadError();
    if (info->Size > UINT32_MAX)
        return LeaveOut(source, TSkipReason::srFileTooLarge, 0);

    TZipHeaderInfo entry;
    entry.DosDateTime = ToDosDateTime(info->WriteTime);
    entry.UncompressedSize = SizeField(info->Size);
    entry.ExternalAttributes = FileAttributes(source.Name, *info);
    if (!StartEntry(source, entry)) {
        Progress.TotalBytes -= source.Size();
        return false;
    }
    if (!TEntryWriter(Context, Progress, *Deflater, *input, *info, entry).WriteTo(*Output))
        return LeaveOut(source, TSkipReason::srFileChanged, input->Position());
    if (Writer.OnEndZip)
        Writer.OnEndZip(source.Name, entry.UncompressedSize, entry.CompressedSize,
                        Output->Stream().Position());

    AddToNewDirectory(std::move(entry));
    Zipped.push_back({.Name = source.Name, .Info = info});
    ++Count;
    return true;
}

bool TUpdate::ZipDirectoryEntry(const TSource& source) {
    if (source.EntryName.empty()) // a directory whose path is not stored, which would be a nameless entry
        return false;
    TZipHeaderInfo entry;
    entry.DosDateTime = source.Info ? ToDosDateTime(source.Info->WriteTime) : DosNow();
    entry.CompressionMethod = TMethod::Stored;
    entry.Crc32 = entry.InternalAttributes = 0;
    if (!StartEntry(source, entry))
        return false;
    entry.SaveLocalToStream(Output->Stream());
    if (Writer.OnEndZip)
        Writer.OnEndZip(source.Name, 0, 0, 0);
    AddToNewDirectory(std::move(entry));
    ++Count;
    return true;
}

std::optional<TLFNFileStream> TUpdate::OpenSource(const std::string& name) const {
    do {
        try {
            return std::optional<TLFNFileStream>(std::in_place, name);
        } catch (const EFOpenError&) {
            if (IsMissing(name)) // deleted since it was found
                break;
            // Which no retry would change.
            if (const auto reason = NotAFileReason(name)) {
                Context.ReportSkipped(*reason, name);
                break;
            }
        }
    } while (Context.ReportSkipped(TSkipReason::srFileOpenError, name));
    return std::nullopt;
}

// Reports a file that is not packed after all, and takes what is left of it off the total. Gives false.
bool TUpdate::LeaveOut(const TSource& source, TSkipReason reason, std::int64_t bytesRead) {
    Context.ReportSkipped(reason, source.Name);
    Progress.TotalBytes -= source.Size() * (IsMultiDisk ? 2 : 1) - bytesRead;
    return false;
}

// Names and places the entry; false when it is to be left out.
bool TUpdate::StartEntry(const TSource& source, TZipHeaderInfo& entry) {
    if (NewNames.contains(source.EntryName)) {
        Context.ReportSkipped(TSkipReason::srNoOverwrite, source.Name);
        return false;
    }
    entry.SetFullName(source.EntryName);
    PlaceEntry(entry);
    bool skip = false;
    if (Writer.OnStartZip)
        Writer.OnStartZip(source.Name, entry, skip);
    if (skip)
        return false;
    Output->MakeRoom(entry.LocalSize() + 1);
    PlaceEntry(entry);
    return true;
}

void TUpdate::PlaceEntry(TZipHeaderInfo& entry) {
    entry.DiskNumberStart = Output->CurrentDisk();
    entry.LocalHeaderOffset = Output->Stream().Position();
}

void TUpdate::AddToNewDirectory(TZipHeaderInfo entry) {
    static_assert(TSortedZip::MostEntries == 65520);
    if (NewDirectory.Entries.Count() == TSortedZip::MostEntries)
        throw EZipLimit("A zip archive cannot have more than 65,520 entries");
    if (!NewNames.insert(entry.SourceName()).second)
        throw EListError("Duplicate Object index");
    NewDirectory.Entries.Add(std::move(entry));
    auto& end = NewDirectory.EndCentral;
    if (std::exchange(CountedDisk, Output->CurrentDisk()) != Output->CurrentDisk())
        end.EntriesThisDisk = 0;
    ++end.EntriesThisDisk;
    ++end.TotalEntries;
}

void TUpdate::WriteCentralDirectory() {
    const auto& entries = NewDirectory.Entries.InArchiveOrder();
    auto& end = NewDirectory.EndCentral;
    if (!entries.empty())
        Output->MakeRoom(entries.front().CentralSize());
    end.CentralStartDisk = Output->CurrentDisk();
    end.CentralDirOffset = Output->Stream().Position();

    std::uint64_t size = 0;
    for (const auto& entry : entries) {
        if (size > 0)
            Output->MakeRoom(entry.CentralSize());
        entry.SaveCentralToStream(Output->Stream());
        size += entry.CentralSize();
    }
    end.CentralDirSize = SizeField(size);

    Output->MakeRoom(end.EndCentralSize());
    end.ThisDisk = Output->CurrentDisk();
    if (end.ThisDisk != CountedDisk)
        end.EntriesThisDisk = 0;
    end.SaveToStream(Output->Stream());
}
