#include "shell/files/FMOperation.h"

#include "platform/Files.h"
#include "platform/OpenDirectories.h"
#include "platform/Paths.h"
#include "platform/UserInterface.h"
#include "shell/files/TreeCopy.h"

#include <algorithm>
#include <cerrno>
#include <set>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Each entry is reached through the open handles of its directories, which never follow a link: a directory
// that another program has swapped for a link since the list was made must not lead the deletion out of the
// chosen tree.
bool Remove(int holder, const std::string& name, const TTreeEntry& entry) {
    const int flags = entry.Info.IsDirectory() ? AT_REMOVEDIR : 0;
    if (unlinkat(holder, name.c_str(), flags) == 0)
        return true;
    if (errno != EACCES || entry.IsChosen())
        return false;
    // A read-only directory within the chosen tree is opened for just this entry, in case it has to stay.
    const TOwnersRights rights(holder);
    return rights && unlinkat(holder, name.c_str(), flags) == 0;
}

// A run holds the directories that it was given from its first look to its last, so that all of its phases
// work in the same ones, whatever is renamed meanwhile.
TFileHandle OpenRoot(const std::string& directory) {
    return TFileHandle(open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

bool RemoveEntry(TOpenDirectories& tree, const TTreeEntry& entry) {
    const int holder = tree.Holder(entry.Name);
    return holder >= 0 && Remove(holder, ExtractFileName(entry.Name), entry);
}

// What was not copied, or was renamed, stays without a further word; a file that has changed since it was
// copied must stay as well. A program can set the write time back, but not the status-change time, which
// changes also as the run removes another name of the file: the files whose names it removed are noted.
bool RemoveIfCopied(TOpenDirectories& tree, const TTreeEntry& entry, std::set<TFileId>& removed) {
    if (!entry.Copied)
        return true;
    const int holder = tree.Holder(entry.Name);
    const auto name = ExtractFileName(entry.Name);
    if (holder < 0)
        return false;
    if (entry.Info.IsDirectory())
        return Remove(holder, name, entry);
    const auto now = LinkInfo(holder, name);
    if (!now || now->Size != entry.Info.Size || now->WriteTime != entry.Info.WriteTime ||
        (now->ChangeTime != entry.Info.ChangeTime && !removed.contains(now->Id)) ||
        !Remove(holder, name, entry))
        return false;
    removed.insert(now->Id);
    return true;
}

} // namespace

std::optional<std::uint64_t> TFMOperation::CalculateSize(const TNames& names, const std::string& directory) {
    const auto list = PrepareFileList(names, OpenRoot(directory), [] {});
    const auto unreadable = std::ranges::find_if(list.Entries, &TTreeEntry::Unreadable);
    if (unreadable == list.Entries.end())
        return list.Total;
    ReportEntry("Could not read directory ", *unreadable);
    return std::nullopt;
}

void TFMOperation::DeleteFiles(const TNames& names, const std::string& directory) {
    OperationAborted = false;
    Renamed = 0;
    const auto root = OpenRoot(directory);
    DeletePass(Begin(names, root, TDetail::KindOnly), root, RemoveEntry);
}

void TFMOperation::CopyFiles(const TNames& names, const std::string& sourceDir,
                             const std::string& targetDir) {
    Transfer(names, sourceDir, targetDir, false);
}

void TFMOperation::MoveFiles(const TNames& names, const std::string& sourceDir,
                             const std::string& targetDir) {
    Transfer(names, sourceDir, targetDir, true);
}

void TFMOperation::Transfer(const TNames& names, const std::string& sourceDir, const std::string& targetDir,
                            bool moves) {
    OperationAborted = false;
    Renamed = 0;
    const auto start = FileClockNow();
    const auto from = OpenRoot(sourceDir);
    const auto to = OpenRoot(targetDir);
    const auto left = moves ? RenameWhole(names, from, to) : names;
    if (left.empty())
        return;
    Renamed = 1.0L - static_cast<long double>(left.size()) / names.size();
    auto list = Begin(left, from);
    TTreeCopy copy(from, to, start, list, ConfirmOverwrite);
    // What was renamed leaves nothing behind; only copies made across volumes, and directories gone into,
    // have sources to delete.
    if (!CopyPass(list, copy, moves) || !moves || std::ranges::none_of(list.Entries, &TTreeEntry::Copied))
        return;
    copy.Flush(list);
    std::set<TFileId> removed;
    DeletePass(list, from, [&](TOpenDirectories& tree, const TTreeEntry& entry) {
        return RemoveIfCopied(tree, entry, removed);
    });
}

// Within one volume, a name that is free at the target is renamed there at once, with all it holds; only the
// others are left to be gone through, entry by entry. None when the user ends the run.
TNames TFMOperation::RenameWhole(const TNames& names, const TFileHandle& from, const TFileHandle& to) {
    TNames left;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (UserGivesUp())
            return {};
        if (from && to && RenameFile({from.Get(), names[index]}, {to.Get(), names[index]}))
            ReportProgress(index + 1 - left.size(), names.size());
        else
            left.push_back(names[index]);
    }
    return left;
}

TNameList TFMOperation::Begin(const TNames& names, const TFileHandle& directory, TDetail detail) {
    return PrepareFileList(
        names, directory, [] { User().ProcessMessages(); }, detail);
}

// False when the user ended it.
bool TFMOperation::CopyPass(TNameList& list, TTreeCopy& copy, bool moves) {
    std::uint64_t done = 0;
    for (auto entry = list.Entries.begin(); entry != list.Entries.end(); ++entry) {
        if (UserGivesUp())
            return false;
        done += entry->Size;
        const auto outcome = moves ? copy.Move(*entry) : copy.Copy(*entry);
        if (outcome == TTreeCopy::TOutcome::Canceled)
            return false;
        // All that lies below a renamed directory went with it, and follows it in the list.
        const auto inside = entry->Moved ? WithTrailingSlash(entry->Name) : std::string();
        while (!inside.empty() && entry + 1 != list.Entries.end() && entry[1].Name.starts_with(inside)) {
            ++entry;
            entry->Moved = true;
            done += entry->Size;
        }
        if (outcome != TTreeCopy::TOutcome::Declined)
            ReportProgress(done, list.Total);
    }
    return true;
}

// From the last to the first, so that a directory is empty when its turn comes.
void TFMOperation::DeletePass(const TNameList& list, const TFileHandle& directory, const TRemoval& remove) {
    TOpenDirectories tree(directory);
    std::uint64_t done = 0;
    for (auto entry = list.Entries.rbegin(); entry != list.Entries.rend() && !UserGivesUp(); ++entry) {
        done += entry->Size;
        if (!remove(tree, *entry))
            ReportEntry("Could not delete file ", *entry);
        ReportProgress(done, list.Total);
    }
}

bool TFMOperation::UserGivesUp() {
    using enum TAnswer;
    if (OperationAborted)
        OperationAborted =
            User().MessageBox({"Abort operation?", "Confirm", TMessageIcon::Question, {Yes, No}}) == Yes;
    return OperationAborted;
}

void TFMOperation::ReportProgress(std::uint64_t done, std::uint64_t total) const {
    if (OnGlobalDone)
        OnGlobalDone(total == 0
                         ? static_cast<int>(100.0L * Renamed)
                         : static_cast<int>(100.0L * (Renamed * total + (1 - Renamed) * done) / total));
}
