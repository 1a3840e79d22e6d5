#include "shell/files/FMOperation.h"

#include "platform/Paths.h"
#include "platform/UserInterface.h"
#include "shell/files/TreeCopy.h"

#include <algorithm>
#include <cerrno>

namespace {

bool Remove(const std::string& path, const TTreeEntry& entry) {
    const auto remove = entry.Info.IsDirectory() ? RemoveDirectory : DeleteFile;
    if (remove(path))
        return true;
    if (errno != EACCES || entry.IsChosen())
        return false;

    // A read-only directory within the chosen tree is opened for just this entry, in case it has to stay.
    const auto parent = ExtractFileDir(path);
    const auto info = LinkInfo(parent);
    if (!info || !info->IsDirectory() || !SetFileMode(parent, info->Mode | 0700))
        return false;
    const bool removed = remove(path);
    SetFileMode(parent, info->Mode);
    return removed;
}

// What was not copied stays without a further word; a file that has changed since must stay as well.
bool RemoveIfCopied(const std::string& path, const TTreeEntry& entry) {
    if (!entry.Copied)
        return true;
    if (!entry.Info.IsDirectory()) {
        const auto now = LinkInfo(path);
        if (!now || now->Size != entry.Info.Size || now->WriteTime != entry.Info.WriteTime)
            return false;
    }
    return Remove(path, entry);
}

} // namespace

std::uint64_t TFMOperation::CalculateSize(const TNames& names, const std::string& directory) {
    const auto list = PrepareFileList(names, directory, [] {});
    const auto unreadable = std::ranges::find_if(list.Entries, &TTreeEntry::Unreadable);
    if (unreadable != list.Entries.end())
        ReportEntry("Could not read directory ", *unreadable);
    return list.Total;
}

void TFMOperation::DeleteFiles(const TNames& names, const std::string& directory) {
    DeletePass(Begin(names, directory), Remove);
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
void TFMOperation::DeletePass(const TNameList& list, bool (*remove)(const std::string&, const TTreeEntry&)) {
    std::uint64_t done = 0;
    for (auto entry = list.Entries.rbegin(); entry != list.Entries.rend() && !UserGivesUp(); ++entry) {
        done += entry->Size;
        if (!remove(JoinPath(list.Directory, entry->Name), *entry))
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
