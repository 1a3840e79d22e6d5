#include "shell/files/FileSearch.h"

#include "platform/CodePages.h"
#include "platform/Directory.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// After a mismatch only the latest star needs to take more, so no mask takes more than quadratic time.
bool Matches(std::string_view mask, std::string_view name) {
    std::optional<std::string_view> maskAfterStar;
    std::string_view nameAfterStar;
    while (!name.empty()) {
        if (mask.starts_with('*')) {
            mask.remove_prefix(1);
            maskAfterStar = mask;
            nameAfterStar = name;
        } else if (mask.starts_with('?') || mask.starts_with(name.front())) {
            name.remove_prefix(mask.starts_with('?') ? DecodeUtf8(name).Length : 1);
            mask.remove_prefix(1);
        } else if (maskAfterStar) {
            nameAfterStar.remove_prefix(DecodeUtf8(nameAfterStar).Length);
            mask = *maskAfterStar;
            name = nameAfterStar;
        } else {
            return false;
        }
    }
    return mask.find_first_not_of('*') == std::string_view::npos;
}

struct TSearch {
    std::string Mask;
    const std::function<void()>& OnWorking;
    std::vector<TFoundFile> Found;

    bool Wanted(const std::string& name) const {
        const auto folded = FoldCase(name);
        if (Matches(Mask, folded))
            return true;
        const bool dotIsOptional =
            Mask.ends_with(".*") || (Mask.ends_with('.') && folded.find('.') == std::string::npos);
        return dotIsOptional && Matches(std::string_view(Mask).substr(0, Mask.rfind('.')), folded);
    }

    // Returns the subdirectories, so that no directory stays open while those below it are searched.
    std::vector<std::string> AddFilesOf(const std::string& path) {
        const auto directory = TDirectory::Read(path);
        if (!directory)
            return {};
        std::vector<std::string> subdirectories;
        for (const auto& entry : directory->Entries) {
            OnWorking();
            if (entry.Kind == TFileKind::Directory) {
                subdirectories.push_back(JoinPath(path, entry.Name));
            } else if (Wanted(entry.Name)) {
                const auto info = directory->ListedInfo(entry.Name);
                if (info && !info->IsDirectory())
                    Found.push_back({JoinPath(path, entry.Name), info->Size, info->WriteTime});
            }
        }
        return subdirectories;
    }

    void Search(const std::string& path) {
        for (const auto& subdirectory : AddFilesOf(path))
            Search(subdirectory);
    }
};

} // namespace

std::vector<TFoundFile> SearchFiles(const std::string& mask, const std::string& directory,
                                    const std::function<void()>& onWorking) {
    TSearch search{FoldCase(mask), onWorking};
    search.Search(directory);
    return std::move(search.Found);
}
