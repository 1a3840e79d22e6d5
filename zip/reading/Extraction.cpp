#include "zip/reading/Extraction.h"

#include "platform/PendingFile.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "zip/Match.h"

#include <algorithm>
#include <cerrno>
#include <unordered_set>

namespace {

// Tells whether FilesList asks for an entry.
std::function<bool(const std::string& name)> NameTest(const TUnArkvane& component) {
    if (component.DoAll)
        return [](const std::string&) { return true; };
    auto lines = component.FilesList;
    if (component.ExactNames)
        return [names = std::unordered_set(lines.begin(), lines.end())](const std::string& name) {
            return names.contains(name);
        };
    std::ranges::transform(lines, lines.begin(), FoldCase);
    return [lines](const std::string& name) {
        const auto folded = FoldCase(name);
        return std::ranges::any_of(lines, [&](const auto& line) { return IsMatch(line, folded); });
    };
}

} // namespace

TExtraction::TExtraction(TUnArkvane& component, TArchiveInput& archive)
    : Component(component), Archive(archive), Destination(component.DestDir()),
      Ranges(component.Count(),
             [&component](int index) -> const TZipHeaderInfo& { return component.Entry(index); }),
      Progress(component.OnFilePercentDone, component.OnTotalPercentDone) {}

int TExtraction::UnZipFiles() {
    // In any other order, the user would have to swap disks for every entry.
    const auto sortMode = Component.SortMode;
    const bool inDiskOrder = Archive.LastDisk > 0;
    if (inDiskOrder)
        Component.SortEntries(TZipSortMode::ByNone);

    std::exception_ptr failure;
    try {
        UnZipSelection();
    } catch (...) {
        failure = std::current_exception();
    }

    Component.FilesList.clear();
    if (inDiskOrder)
        Component.SortEntries(sortMode);
    if (Component.OnUnZipComplete)
        Component.OnUnZipComplete(Extracted);
    if (failure)
        std::rethrow_exception(failure);
    return Extracted;
}

TExtraction::TSelection TExtraction::Select() const {
    const auto wanted = NameTest(Component);
    TSelection selection;
    for (int index = 0; index < Component.Count(); ++index) {
        const auto& entry = Component.Entry(index);
        const bool idle = entry.IsDirectory() && !Component.RecreateDirs && !Component.DoAll;
        if (idle || !wanted(entry.FullName()))
            continue;
        selection.Indexes.push_back(index);
        if (!entry.IsDirectory()) {
            ++selection.FileCount;
            selection.TotalBytes += entry.UncompressedSize;
        }
    }
    return selection;
}

void TExtraction::UnZipSelection() {
    const auto selection = Select();
    Progress.TotalBytes = selection.TotalBytes;
    bool stopNow = false;
    if (Component.OnStartUnZipInfo)
        Component.OnStartUnZipInfo(selection.FileCount, selection.TotalBytes, stopNow);
    if (stopNow || selection.FileCount == 0)
        return;

    for (const int index : selection.Indexes) {
        Index = index;
        WorkHeader = Component.Entry(index);
        if (WorkHeader.IsDirectory())
            UnZipDirectory();
        else
            while (UnZipFile())
                continue;
        Destination.RemoveNewDirectories();
    }
}

void TExtraction::UnZipDirectory() {
    const auto target = BuildDestName(Component, WorkHeader);
    if (Destination.MakeDirectoryOf(target)) {
        Destination.KeepNewDirectories();
        ++Extracted;
    } else {
        Component.ReportSkipped(TSkipReason::srFileCreateError, target, Index);
    }
}

bool TExtraction::UnZipFile() {
    TEntryDecoder decoder(Component, Archive, WorkHeader);
    if (const auto dataStart = decoder.DataStart(); dataStart && Ranges.Overlaps(WorkHeader, *dataStart))
        return SkipEntry(TSkipReason::srDamaged, WorkHeader.FullName());
    auto target = BuildDestName(Component, WorkHeader);
    bool skip = false;
    if (Component.OnStartUnZip)
        Component.OnStartUnZip(Index, target, skip);
    if (skip)
        return false;
    // No password would make such an entry readable, so none is asked for.
    if (WorkHeader.Encrypted() && !WorkHeader.HasKnownEncryption())
        return SkipEntry(TSkipReason::srUnsupportedEncryption, WorkHeader.FullName());
    if (!PasswordAccepted(decoder))
        return SkipEntry(TSkipReason::srBadPassword, WorkHeader.FullName());
    if (!MayOverwrite(target))
        return SkipEntry(TSkipReason::srNoOverwrite, target);

    const auto outcome = WriteTarget(decoder, target);
    if (outcome == TOutcome::NotCreated)
        return SkipEntry(TSkipReason::srFileCreateError, target);
    if (outcome == TOutcome::BadData)
        return ReportBadData(decoder.Crc());
    Destination.KeepNewDirectories();
    ++Extracted;
    if (Component.OnEndUnZip)
        Component.OnEndUnZip(Index, target);
    return false;
}

bool TExtraction::PasswordAccepted(TEntryDecoder& decoder) {
    while (WorkHeader.Encrypted() && !decoder.TestPassword(Component.Password))
        if (!AskForNewPassword())
            return false;
    return true;
}

bool TExtraction::AskForNewPassword() {
    auto password = Component.Password;
    if (Component.OnBadPassword)
        Component.OnBadPassword(Index, password);
    return std::exchange(Component.Password, password) != password;
}

bool TExtraction::MayOverwrite(std::string& target) const {
    using enum TUZOverwriteMode;
    const auto mode = Component.OverwriteMode;
    const auto existing = mode == Always ? std::nullopt : LinkInfo(target);
    if (!existing || existing->IsDirectory())
        return true;

    if (mode == Prompt && Component.OnPromptForOverwrite) {
        bool overWriteIt = false;
        Component.OnPromptForOverwrite(overWriteIt, Index, target);
        return overWriteIt;
    }
    if (mode == Prompt)
        return User().MessageBox({.Text = "Replace existing file " + WorkHeader.FileName() + "?",
                                  .Title = "File Exists Alert",
                                  .Buttons = {TAnswer::Yes, TAnswer::No}}) == TAnswer::Yes;

    const auto age = FixDosDateTime(WorkHeader.DosDateTime) <=> ToDosDateTime(existing->WriteTime);
    return (mode == ifNewer && std::is_gt(age)) || (mode == ifOlder && std::is_lt(age));
}

// Nothing when no file may be put there.
std::optional<std::uint32_t> TExtraction::PermissionsFor(const std::string& target) const {
    const auto existing = LinkInfo(target);
    const bool free = existing ? existing->IsLink() : errno == ENOENT;
    if (!free && !(existing && existing->IsFile() && (Component.ReplaceReadOnly || !IsReadOnly(*existing))))
        return std::nullopt;
    if (Component.RetainAttributes)
        return PermissionsOf(WorkHeader.ExternalAttributes);
    // New content does not make a private file public.
    return free ? 0666 : (existing->Mode & 0777) | 0200;
}

TExtraction::TOutcome TExtraction::WriteTarget(TEntryDecoder& decoder, const std::string& target) {
    const auto permissions = Destination.MakeDirectoryOf(target) ? PermissionsFor(target) : std::nullopt;
    if (!permissions)
        return TOutcome::NotCreated;
    if (!WorkHeader.HasKnownMethod()) {
        User().MessageBox({.Text = "Unknown Compression Method", .Title = "Zip Error"});
        return TOutcome::BadData;
    }

    // Written beside the target and renamed, so a bad entry never costs the user the old file.
    std::optional<TPendingFile> file;
    try {
        file.emplace(target, *permissions);
    } catch (const EFCreateError&) {
        return TOutcome::NotCreated;
    }
    TS_BufferStream output(file->Stream);
    if (!decoder.Decode(output, Progress))
        return TOutcome::BadData;
    if (!output.FlushBuffer() || (Component.FlushFilesOnClose && !file->Stream.Flush(true)))
        throw ECantWriteUCF();
    file->Stream.SetWriteTime(DosToFileTime(WorkHeader.DosDateTime));
    if (file->Commit())
        return TOutcome::Extracted;
    // Some file systems report a failed write only at the close. Anything else is about the name.
    if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG || errno == EIO)
        throw ECantWriteUCF();
    return TOutcome::NotCreated;
}

// With an encrypted entry of a method that we know, the likelier cause is a wrong password that got past
// the check byte. No password makes an unknown method readable.
bool TExtraction::ReportBadData(std::uint32_t crc) {
    if (!WorkHeader.Encrypted() || !WorkHeader.HasKnownMethod()) {
        if (Component.OnBadCRC)
            Component.OnBadCRC(crc, WorkHeader.Crc32, Index);
        return false;
    }
    if (AskForNewPassword())
        return true;
    Component.ReportSkipped(TSkipReason::srBadPassword, WorkHeader.FullName(), Index);
    return false;
}

// Takes the entry off the total, so that the percentage still reaches 100. Gives false: no retry.
bool TExtraction::SkipEntry(TSkipReason reason, const std::string& name) {
    Component.ReportSkipped(reason, name, Index);
    Progress.TotalBytes -= WorkHeader.UncompressedSize;
    return false;
}
