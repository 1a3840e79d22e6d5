#include "shell/files/TreeCopy.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr auto CouldNotCopy = "Could not copy file ";
constexpr auto CouldNotCreate = "Could not create directory ";

// A directory of the user's own that is read-only, as some tools leave their caches, has its files replaced
// all the same, as the user may lift its write right: the owner's rights are lifted for just this file.
bool CopyOver(const TPlace& source, const TFileInfo& sourceInfo, const TPlace& target,
              const std::optional<TFileInfo>& old, TWriteBack writeBack) {
    if (CopyFile(source, sourceInfo, target, old, writeBack))
        return true;
    if (!old || faccessat(target.Directory, ".", W_OK, AT_EACCESS) == 0)
        return false;
    const TOwnersRights rights(target.Directory);
    return rights && CopyFile(source, sourceInfo, target, old, writeBack);
}

} // namespace

TTreeCopy::TTreeCopy(const TFileHandle& sourceDir, const TFileHandle& targetDir, TFileTime runStart,
                     const TNameList& list, bool confirmOverwrite)
    : OverwriteAll(!confirmOverwrite), RunStart(runStart), TargetDir(targetDir.Duplicate()),
      Source(sourceDir, TOpenDirectories::TSteps::Known),
      Target(targetDir, TOpenDirectories::TSteps::Known, runStart) {
    Sources.reserve(list.Entries.size());
    for (const auto& entry : list.Entries)
        Sources.push_back(entry.Info.Id);
    std::ranges::sort(Sources);
    // Up to the root, whose parent is itself.
    std::optional<TFileId> below;
    for (auto level = targetDir.Duplicate(); level;
         level = TFileHandle(openat(level.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC))) {
        const auto info = FileInfo(level);
        if (!info || !AroundTarget.insert(info->Id).second)
            break;
        if (below)
            Target.KnowHeld(*below, info->Id);
        below = info->Id;
    }
}

TTreeCopy::~TTreeCopy() {
    FinishDirectoriesBefore("");
}

TTreeCopy::TOutcome TTreeCopy::Copy(TTreeEntry& entry) {
    return Take(entry, false);
}

TTreeCopy::TOutcome TTreeCopy::Move(TTreeEntry& entry) {
    return Take(entry, true);
}

TTreeCopy::TOutcome TTreeCopy::Take(TTreeEntry& entry, bool moves) {
    FinishDirectoriesBefore(entry.Name);
    if (IsRefused(entry))
        return TOutcome::Handled;
    const auto name = ExtractFileName(entry.Name);
    const TPlace target{Target.Holder(entry.Name), name};
    const TPlace source{Source.Holder(entry.Name), name};
    if (!entry.Info.IsDirectory())
        return TakeNonDirectory(entry, source, target, moves);
    TakeDirectory(entry, source, target, moves);
    return TOutcome::Handled;
}

bool TTreeCopy::IsRefused(const TTreeEntry& entry) const {
    return !RefusedTree.empty() && entry.Name.starts_with(RefusedTree);
}

void TTreeCopy::TakeDirectory(TTreeEntry& entry, const TPlace& source, const TPlace& target, bool moves) {
    // Gone into only while it is the directory that was listed, never one that has been swapped in since.
    const auto current = source.Directory < 0 ? std::nullopt : LinkInfo(source.Directory, source.Name);
    if (!current || !current->IsDirectory() || current->Id != entry.Info.Id) {
        RefusedTree = entry.Name + '/';
        return ReportEntry(CouldNotCopy, entry);
    }
    Source.Know(entry.Name, current->Id, TOpenDirectories::TFound::Directory);
    if (target.Directory < 0)
        return ReportEntry(CouldNotCreate, entry);

    // A link that the user has at the target is followed, as long as it leads to the same directory.
    const auto found = LinkInfo(target.Directory, target.Name);
    // The directories that the walk has found to have stood, those above the target and those that the links
    // it followed led to, are known in the directories that held them, however the run's own writes have
    // stamped them since.
    const auto walkedThrough = [this](TFileId id, TFileId holder) { return Target.KnowsHeld(id, holder); };
    const auto way = found && found->IsLink()
                         ? FollowLink(target.Directory, target.Name, RunStart, walkedThrough)
                         : std::nullopt;
    const auto existing =
        found && found->IsLink() ? (way ? std::optional(way->Target) : std::nullopt) : found;
    const bool exists = existing && existing->IsDirectory();
    // A link that another program has put in the place of a directory ahead of the walk, or on the way of
    // one of the user's, or in a directory that it renamed into the tree, looks like one that the user had
    // there, but for the times of its way: making or renaming a link or a directory stamps it, and so does
    // changing what a directory holds.
    if (exists && found->IsLink() && !(Target.DeepestIsSettled() && way->Settled)) {
        RefusedTree = entry.Name + '/';
        return ReportEntry(CouldNotCopy, entry);
    }
    // Only a directory that is there already is gone into, entry by entry.
    if (moves && !found && !AroundTarget.contains(entry.Info.Id) &&
        RenameEntry(source, *current, target, std::nullopt)) {
        entry.Moved = true;
        return;
    }
    if (entry.Unreadable)
        return ReportEntry(CouldNotCopy, entry);
    if (AroundTarget.contains(entry.Info.Id) || (exists && IsUntouchable(existing->Id))) {
        RefusedTree = entry.Name + '/';
        return ReportEntry(CouldNotCreate, entry);
    }
    if (!exists) {
        if (!MakeDirectory(entry, target))
            return ReportEntry(CouldNotCreate, entry);
    } else {
        if (found->IsLink())
            Target.KnowHeld(way->Target.Id, way->Holder);
        Target.Know(entry.Name, existing->Id,
                    found->IsLink() ? TOpenDirectories::TFound::Link : TOpenDirectories::TFound::Directory,
                    found->IsLink());
        NoteArrived(found->Id, false, -1);
    }
    entry.Copied = true;
}

// With its source's mode from the start, and the owner's rights only while it is filled.
bool TTreeCopy::MakeDirectory(const TTreeEntry& entry, const TPlace& target) {
    if (mkdirat(target.Directory, target.Name.c_str(), S_IRWXU) != 0)
        return false;
    TFileHandle made(
        openat(target.Directory, target.Name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    const auto info = FileInfo(made);
    if (!info)
        return false;
    const auto mode = entry.Info.Mode & ALLPERMS;
    fchmod(made.Get(), mode | S_IRWXU);
    Target.Know(entry.Name, info->Id, TOpenDirectories::TFound::Made);
    NoteArrived(info->Id, true, made.Get());
    if ((mode & S_IRWXU) != S_IRWXU)
        Filling.push_back({entry.Name + '/', mode, info->Id});
    return true;
}

// The walk has just been inside each of them, so the way back is open.
void TTreeCopy::FinishDirectoriesBefore(const std::string& name) {
    while (!Filling.empty() && !name.starts_with(Filling.back().Inside)) {
        const auto& filled = Filling.back();
        const int directory =
            Target.Directory(std::string_view(filled.Inside).substr(0, filled.Inside.size() - 1));
        const TFileHandle handle(directory < 0 ? -1
                                               : openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (const auto info = FileInfo(handle); info && info->Id == filled.Id)
            fchmod(handle.Get(), filled.Mode);
        Filling.pop_back();
    }
}

TTreeCopy::TOutcome TTreeCopy::TakeNonDirectory(TTreeEntry& entry, const TPlace& source, const TPlace& target,
                                                bool moves) {
    // In a directory that this run has made, a name is free unless another program takes it meanwhile, and
    // then the copy does not replace it.
    const bool free = target.Directory < 0 || Target.DeepestWasMade();
    const auto old = free ? std::nullopt : LinkInfo(target.Directory, target.Name);
    if (old && !old->IsDirectory() && !OverwriteAll)
        if (const auto outcome = AskOverwrite(entry.Name); outcome != TOutcome::Handled)
            return outcome;

    // As it is now, not as it was when the list was made: a move deletes just the state that it copied, and
    // the file that is replaced must not be where the source leads. A plain copy looks at the source only as
    // it opens it.
    std::optional<TFileInfo> current;
    if (source.Directory >= 0 && target.Directory >= 0)
        current = moves || old ? LinkInfo(source.Directory, source.Name) : entry.Info;
    if (!current || (old && IsUntouchable(old->Id))) {
        ReportEntry(CouldNotCopy, entry);
        return TOutcome::Handled;
    }
    // Where it cannot be renamed, to another volume or out of a directory that may not be written, it is
    // copied, as it would be without renaming.
    if (moves && RenameEntry(source, *current, target, old)) {
        entry.Moved = true;
    } else if (CopyOver(source, *current, target, old, moves ? TWriteBack::Now : TWriteBack::Later)) {
        entry.Copied = true;
        entry.Info = *current;
        // In a directory that this run made, no other name leads to the copy, and the volume is known.
        if (const auto copy = free ? std::nullopt : LinkInfo(target.Directory, target.Name))
            NoteArrived(copy->Id, true, target.Directory);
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

bool TTreeCopy::IsUntouchable(TFileId id) const {
    return std::ranges::binary_search(Sources, id) || Copies.contains(id);
}

// The directory is one on the copy's volume, or none where nothing was written.
void TTreeCopy::NoteArrived(TFileId copy, bool written, int directory) {
    Copies.insert(copy);
    if (!written || WrittenVolumes.contains(copy.Device))
        return;
    WrittenVolumes[copy.Device] = TFileHandle(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

void TTreeCopy::Flush(TNameList& list) {
    const THourglass hourglass;
    bool flushed = true;
    // File by file first, so that the windows are painted meanwhile; then what is left, in one go. What the
    // way there no longer leads to is left to the second.
    TOpenDirectories copies(TargetDir);
    for (const auto& entry : list.Entries)
        if (entry.Copied && entry.Info.IsFile())
            if (const int holder = copies.Holder(entry.Name); holder >= 0)
                flushed = WaitForWriteBack({holder, ExtractFileName(entry.Name)}) && flushed;
    for (const auto& [device, directory] : WrittenVolumes)
        flushed = FlushVolume(directory) && flushed;
    if (flushed)
        return;
    for (auto& entry : list.Entries)
        if (std::exchange(entry.Copied, false) && entry.IsChosen())
            ReportEntry(CouldNotCopy, entry);
}
