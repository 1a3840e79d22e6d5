#include "shell/files/NameList.h"

#include "platform/Directory.h"
#include "platform/OpenDirectories.h"
#include "platform/Paths.h"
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
    TOpenDirectories Walk{List.Directory};

    void Add(TTreeEntry entry) {
        entry.Size = Detail == TDetail::All ? FileSizeOf(entry.Info) : 1;
        List.Total += entry.Size;
        auto children = entry.Info.IsDirectory() ? ScanDirectory(entry) : std::vector<TTreeEntry>();
        List.Entries.push_back(std::move(entry));
        for (auto& child : children)
            Add(std::move(child));
    }

    std::vector<TTreeEntry> ScanDirectory(TTreeEntry& parent) {
        const int handle = Walk.Directory(parent.Name);
        const auto directory = handle < 0 ? std::nullopt : TDirectory::Read(PathThrough(handle, ""));
        parent.Unreadable = !directory;
        if (!directory)
            return {};
        std::vector<TTreeEntry> children;
        children.reserve(directory->Entries.size());
        for (const auto& entry : directory->Entries) {
            const TFileInfo listed{.Kind = entry.Kind, .Id = {0, entry.Inode}};
            const auto info = Detail == TDetail::All ? LinkInfo(directory->Handle, entry.Name) : listed;
            children.push_back({JoinPath(parent.Name, entry.Name), info.value_or(listed)});
            OnWorking();
        }
        // The order of the inodes is the order on the disk, which is the quickest to read and to delete in.
        std::ranges::sort(children, {}, [](const TTreeEntry& child) {
            return std::pair(!child.Info.IsDirectory(), child.Info.Id.Inode);
        });
        return children;
    }
};

} // namespace

TNameList PrepareFileList(const TNames& names, const std::string& directory,
                          const std::function<void()>& onWorking, TDetail detail) {
    TNameList list{directory};
    TScan scan{list, onWorking, detail};
    for (const auto& name : names) {
        scan.Add({name, LinkInfo(JoinPath(directory, name)).value_or(TFileInfo())});
        onWorking();
    }
    return list;
}

void ReportEntry(const char* failure, const TTreeEntry& entry) {
    User().MessageBox({.Text = failure + entry.Name});
}
