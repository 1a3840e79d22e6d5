#include "shell/files/TreeCopy.h"

#include "platform/FileCopy.h"
#include "platform/Paths.h"
#include "platform/UserInterface.h"

#include <algorithm>

namespace {

constexpr auto CouldNotCopy = "Could not copy file ";
constexpr auto CouldNotCreate = "Could not create directory ";

} // namespace

TTreeCopy::TTreeCopy(const TNameList& list, std::string targetDir, bool confirmOverwrite)
    : SourceDir(list.Directory), TargetDir(std::move(targetDir)), OverwriteAll(!confirmOverwrite) {
    for (const auto& entry : list.Entries)
        Untouchable.insert(entry.Info.Id);
    for (auto path = RealPath(TargetDir).value_or("/"); path != "/"; path = ExtractFileDir(path))
        if (const auto info = FileInfo(path))
            AroundTarget.insert(info->Id);
}

TTreeCopy::~TTreeCopy() {
    std::for_each(NewDirectories.rbegin(), NewDirectories.rend(),
                  [](const auto& directory) { SetFileMode(directory.first, directory.second); });
}

TTreeCopy::TOutcome TTreeCopy::Copy(TTreeEntry& entry) {
    if (!RefusedTree.empty() && entry.Name.starts_with(RefusedTree))
        return TOutcome::Handled;
    const auto target = JoinPath(TargetDir, entry.Name);
    if (!entry.Info.IsDirectory())
        return CopyNonDirectory(entry, target);
    CopyDirectory(entry, target);
    return TOutcome::Handled;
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
        NewDirectories.emplace_back(target, entry.Info.Mode);
    }
    entry.Copied = true;
    NoteWritten(target);
}

TTreeCopy::TOutcome TTreeCopy::CopyNonDirectory(TTreeEntry& entry, const std::string& target) {
    const auto old = LinkInfo(target);
    if (old && !old->IsDirectory() && !OverwriteAll)
        if (const auto outcome = AskOverwrite(entry.Name); outcome != TOutcome::Handled)
            return outcome;

    // As it is now, not as it was when the list was made: a move deletes just the state that it copied.
    const auto source = JoinPath(SourceDir, entry.Name);
    const auto current = LinkInfo(source);
    if (current && !(old && Untouchable.contains(old->Id)) && CopyFile(source, *current, target, old)) {
        entry.Copied = true;
        entry.Info = *current;
        NoteWritten(target);
    } else {
        ReportEntry(CouldNotCopy, entry);
    }
    return TOutcome::Handled;
}

TTreeCopy::TOutcome TTreeCopy::AskOverwrite(const std::string& name) {
    using enum TAnswer;
    const auto answer = User().MessageBox(
        {"Overwrite file " + name + '?', "Confirm", TMessageIcon::Question, {Yes, No, Cancel, All}});
    OverwriteAll = answer == All;
    return answer == No ? TOutcome::Declined : answer == Cancel ? TOutcome::Canceled : TOutcome::Handled;
}

void TTreeCopy::NoteWritten(const std::string& target) {
    const auto info = LinkInfo(target);
    if (!info)
        return;
    Untouchable.insert(info->Id);
    if (!WrittenVolumes.contains(info->Id.Device))
        WrittenVolumes[info->Id.Device] = info->IsDirectory() ? target : ExtractFileDir(target);
}

void TTreeCopy::Flush(TNameList& list) const {
    const THourglass hourglass;
    if (std::ranges::all_of(WrittenVolumes, [](const auto& volume) { return FlushVolume(volume.second); }))
        return;
    for (auto& entry : list.Entries)
        if (std::exchange(entry.Copied, false) && entry.IsChosen())
            ReportEntry(CouldNotCopy, entry);
}
