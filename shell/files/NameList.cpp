#include "shell/files/NameList.h"

#include "platform/Directory.h"
#include "platform/OpenDirectories.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"

#include <algorithm>

namespace {

std::uint64_t FileSizeOf(const TFileInfo& info) {
    return info.IsFile() ? info.Size : 0;
}

struct TScan {
    TNameList& List;
    const std::function<void()>& OnWorking;
    TDetail Detail;
    TOpenDirectories Walk;

    void Add(TTreeEntry entry) {
        entry.Size = Detail == TDetail::All ? FileSizeOf(entry.Info) : 1;
        List.Total += entry.Size;
        auto listed = entry.Info.IsDirectory() ? ReadDirectory(entry) : std::vector<TDirectoryEntry>();
        const auto& parent = List.Entries.emplace_back(std::move(entry)).Name;
        for (auto& child : listed) {
            TFileInfo info{.Kind = child.Kind, .Id = {0, child.Inode}};
            if (const int directory = Detail == TDetail::All ? Walk.Directory(parent) : -1; directory >= 0)
                info = LinkInfo(directory, child.Name).value_or(info);
            Add({JoinPath(parent, child.Name), info});
            OnWorking();
        }
    }

    // The entries are looked at only as their turn comes, so that a large directory costs little more than
    // their names.
    std::vector<TDirectoryEntry> ReadDirectory(TTreeEntry& parent) {
        const int handle = Walk.Directory(parent.Name);
        auto directory = handle < 0 ? std::nullopt : TDirectory::Read(handle);
        parent.Unreadable = !directory;
        if (!directory)
            return {};
        // The order of the inodes is the order on the disk, which is the quickest to read and to delete in.
        std::ranges::sort(directory->Entries, {}, [](const TDirectoryEntry& child) {
            return std::pair(child.Kind != TFileKind::Directory, child.Inode);
        });
        return std::move(directory->Entries);
    }
};

} // namespace

TNameList PrepareFileList(const TNames& names, const TFileHandle& directory,
                          const std::function<void()>& onWorking, TDetail detail) {
    TNameList list;
    TScan scan{list, onWorking, detail, TOpenDirectories(directory)};
    for (const auto& name : names) {
        scan.Add({name, LinkInfo(directory, name).value_or(TFileInfo())});
        onWorking();
    }
    return list;
}

void ReportEntry(const char* failure, const TTreeEntry& entry) {
    User().MessageBox({.Text = failure + VisibleText(entry.Name)});
}
