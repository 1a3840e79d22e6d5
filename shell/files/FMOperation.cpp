#include "shell/files/FMOperation.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/UserInterface.h"
#include "shell/files/TreeCopy.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The directory that holds an entry of the list, reached from the list's directory without following a link:
// a directory that another program has swapped for a link since the list was made must not lead the
// deletion out of the chosen tree.
TFileHandle OpenHolder(const std::string& directory, std::string_view name) {
    TFileHandle holder(open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (auto slash = name.find('/'); holder && slash != std::string_view::npos; slash = name.find('/')) {
        const std::string step(name.substr(0, slash));
        holder =
            TFileHandle(openat(holder.Get(), step.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        name.remove_prefix(slash + 1);
    }
    return holder;
}

bool Remove(const TFileHandle& holder, const std::string& name, const TTreeEntry& entry) {
    const int flags = entry.Info.IsDirectory() ? AT_REMOVEDIR : 0;
    if (unlinkat(holder.Get(), name.c_str(), flags) == 0)
        return true;
    if (errno != EACCES || entry.IsChosen())
        return false;

    // A read-only directory within the chosen tree is opened for just this entry, in case it has to stay.
    const auto self = "/proc/self/fd/" + std::to_string(holder.Get());
    const auto info = FileInfo(holder);
    if (!info || !SetFileMode(self, info->Mode | 0700))
        return false;
    const bool removed = unlinkat(holder.Get(), name.c_str(), flags) == 0;
    SetFileMode(self, info->Mode);
    return removed;
}

bool RemoveEntry(const std::string& directory, const TTreeEntry& entry) {
    const auto holder = OpenHolder(directory, entry.Name);
    return holder && Remove(holder, ExtractFileName(entry.Name), entry);
}

// What was not copied stays without a further word; a file that has changed since must stay as well.
bool RemoveIfCopied(const std::string& directory, const TTreeEntry& entry) {
    if (!entry.Copied)
        return true;
    const auto holder = OpenHolder(directory, entry.Name);
    const auto name = ExtractFileName(entry.Name);
    if (!holder)
        return false;
    if (!entry.Info.IsDirectory()) {
        const auto now = LinkInfo(holder, name);
        if (!now || now->Size != entry.Info.Size || now->WriteTime != entry.Info.WriteTime)
            return false;
    }
    return Remove(holder, name, entry);
}

} // namespace

std::optional<std::uint64_t> TFMOperation::CalculateSize(const TNames& names, const std::string& directory) {
    const auto list = PrepareFileList(names, directory, [] {});
    const auto unreadable = std::ranges::find_if(list.Entries, &TTreeEntry::Unreadable);
    if (unreadable == list.Entries.end())
        return list.Total;
    ReportEntry("Could not read directory ", *unreadable);
    return std::nullopt;
}

void TFMOperation::DeleteFiles(const TNames& names, const std::string& directory) {
    DeletePass(Begin(names, directory), RemoveEntry);
}

void TFMOperation::CopyFiles(const TNames& names, const std::string& sourceDir,
                             const std::string& targetDir) {
    auto list = Begin(names, sourceDir);
    TTreeCopy copy(list, targetDir, ConfirmOverwrite);
    CopyPass(list, copy);
}

void TFMOperation::MoveFiles(const TNames& names, const std::string& sourceDir,
                             const std::string& targetDir) {
    auto list = Begin(names, sourceDir);
    TTreeCopy copy(list, targetDir, ConfirmOverwrite);
    if (!CopyPass(list, copy))
        return;
    copy.Flush(list);
    DeletePass(list, RemoveIfCopied);
}

TNameList TFMOperation::Begin(const TNames& names, const std::string& directory) {
    OperationAborted = false;
    return PrepareFileList(names, directory, [] { User().ProcessMessages(); });
}

// False when the user ended it.
bool TFMOperation::CopyPass(TNameList& list, TTreeCopy& copy) {
    std::uint64_t done = 0;
    for (auto& entry : list.Entries) {
        if (UserGivesUp())
            return false;
        done += entry.Size;
        const auto outcome = copy.Copy(entry);
        if (outcome == TTreeCopy::TOutcome::Canceled)
            return false;
        if (outcome != TTreeCopy::TOutcome::Declined)
            ReportProgress(done, list.Total);
    }
    return true;
}

// From the last to the first, so that a directory is empty when its turn comes.
void TFMOperation::DeletePass(const TNameList& list,
                              bool (*remove)(const std::string& directory, const TTreeEntry&)) {
    std::uint64_t done = 0;
    for (auto entry = list.Entries.rbegin(); entry != list.Entries.rend() && !UserGivesUp(); ++entry) {
        done += entry->Size;
        if (!remove(list.Directory, *entry))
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
        OnGlobalDone(total == 0 ? 0 : static_cast<int>(100.0L * done / total));
}
