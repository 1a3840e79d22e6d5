#include "shell/files/TreeCopy.h"

#include "platform/FileCopy.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

#include <algorithm>

#include <fcntl.h>

namespace {

constexpr auto CouldNotCopy = "Could not copy file ";
constexpr auto CouldNotCreate = "Could not create directory ";

} // namespace

TTreeCopy::TTreeCopy(const TNameList& list, const std::string& targetDir, bool confirmOverwrite)
    : OverwriteAll(!confirmOverwrite), Source(list.Directory, false), Target(targetDir, true) {
    for (const auto& entry : list.Entries)
        Untouchable.insert(entry.Info.Id);
    for (auto path = RealPath(targetDir).value_or("/"); path != "/"; path = ExtractFileDir(path))
        if (const auto info = FileInfo(path))
            AroundTarget.insert(info->Id);
}

TTreeCopy::~TTreeCopy() {
    std::for_each(NewDirectories.rbegin(), NewDirectories.rend(), [this](const auto& directory) {
        const auto path = Target.PathOf(directory.first);
        if (!path.empty())
            SetFileMode(path, directory.second);
    });
}

TTreeCopy::TOutcome TTreeCopy::Copy(TTreeEntry& entry) {
    if (IsRefused(entry))
        return TOutcome::Handled;
    const auto target = Target.PathOf(entry.Name);
    if (!entry.Info.IsDirectory())
        return CopyNonDirectory(entry, target, false);
    CopyDirectory(entry, target);
    return TOutcome::Handled;
}

TTreeCopy::TOutcome TTreeCopy::Move(TTreeEntry& entry) {
    if (IsRefused(entry))
        return TOutcome::Handled;
    const auto target = Target.PathOf(entry.Name);
    if (!entry.Info.IsDirectory())
        return CopyNonDirectory(entry, target, true);

    // Only a directory that is there already is gone into, entry by entry.
    if (!LinkInfo(target) && !AroundTarget.contains(entry.Info.Id)) {
        const auto source = Source.PathOf(entry.Name);
        const auto current = LinkInfo(source);
        if (current && current->IsDirectory() && RenameEntry(source, *current, target, std::nullopt)) {
            entry.Moved = true;
            return TOutcome::Handled;
        }
    }
    CopyDirectory(entry, target);
    return TOutcome::Handled;
}

bool TTreeCopy::IsRefused(const TTreeEntry& entry) const {
    return !RefusedTree.empty() && entry.Name.starts_with(RefusedTree);
}

void TTreeCopy::CopyDirectory(TTreeEntry& entry, const std::string& target) {
    if (entry.Unreadable)
        return ReportEntry(CouldNotCopy, entry);

    const auto existing = FileInfo(target);
    const bool exists = existing && existing->IsDirectory();
    if (AroundTarget.contains(entry.Info.Id) || (exists && Untouchable.contains(existing->Id))) {
        RefusedTree = entry.Name + '/';
        return ReportEntry(CouldNotCreate, entry);
    }
    if (!exists) {
        if (!MakeDirectory(target, 0700))
            return ReportEntry(CouldNotCreate, entry);
        NewDirectories.emplace_back(entry.Name, entry.Info.Mode);
    }
    entry.Copied = true;
    NoteArrived(target, !exists);
}

TTreeCopy::TOutcome TTreeCopy::CopyNonDirectory(TTreeEntry& entry, const std::string& target, bool moves) {
    const auto old = LinkInfo(target);
    if (old && !old->IsDirectory() && !OverwriteAll)
        if (const auto outcome = AskOverwrite(entry.Name); outcome != TOutcome::Handled)
            return outcome;

    // As it is now, not as it was when the list was made: a move deletes just the state that it copied.
    const auto source = Source.PathOf(entry.Name);
    const auto current = source.empty() ? std::nullopt : LinkInfo(source);
    if (!current || (old && Untouchable.contains(old->Id))) {
        ReportEntry(CouldNotCopy, entry);
        return TOutcome::Handled;
    }
    // Where it cannot be renamed, to another volume or out of a directory that may not be written, it is
    // copied, as it would be without renaming.
    if (moves && RenameEntry(source, *current, target, old)) {
        entry.Moved = true;
    } else if (CopyFile(source, *current, target, old, moves ? TWriteBack::Now : TWriteBack::Later)) {
        entry.Copied = true;
        entry.Info = *current;
        NoteArrived(target, true);
    } else {
        ReportEntry(CouldNotCopy, entry);
    }
    return TOutcome::Handled;
}

TTreeCopy::TOutcome TTreeCopy::AskOverwrite(const std::string& name) {
    using enum TAnswer;
    const auto answer = User().MessageBox({"Overwrite file " + VisibleText(name) + '?',
                                           "Confirm",
                                           TMessageIcon::Question,
                                           {Yes, No, Cancel, All}});
    OverwriteAll = answer == All;
    return answer == No ? TOutcome::Declined : answer == Cancel ? TOutcome::Canceled : TOutcome::Handled;
}

void TTreeCopy::NoteArrived(const std::string& target, bool written) {
    const auto info = LinkInfo(target);
    if (!info)
        return;
    Untouchable.insert(info->Id);
    if (!written || WrittenVolumes.contains(info->Id.Device))
        return;
    const auto directory = info->IsDirectory() ? target : ExtractFileDir(target);
    WrittenVolumes[info->Id.Device] =
        TFileHandle(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

void TTreeCopy::Flush(TNameList& list) {
    const THourglass hourglass;
    bool flushed = true;
    // File by file first, so that the windows are painted meanwhile; then what is left, in one go.
    for (const auto& entry : list.Entries)
        if (entry.Copied && entry.Info.IsFile())
            flushed = WaitForWriteBack(Target.PathOf(entry.Name)) && flushed;
    for (const auto& [device, directory] : WrittenVolumes)
        flushed = FlushVolume(directory) && flushed;
    if (flushed)
        return;
    for (auto& entry : list.Entries)
        if (std::exchange(entry.Copied, false) && entry.IsChosen())
            ReportEntry(CouldNotCopy, entry);
}
