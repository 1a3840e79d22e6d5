#include "zip/DirSearch.h"

#include "platform/Paths.h"
#include "zip/Match.h"

using enum TFoundName::TKind;

TDirSearch::TDirSearch(const std::string& path, std::string pattern, bool recurse)
    : FilePattern(std::move(pattern)), Recursive(recurse) {
    const auto start = SplitWildcardPath(WithTrailingSlash(path));
    if (!Enter(start) && errno != ENOENT && errno != ENOTDIR)
        UnreadableStart = {start.empty() ? "." : ExtractFileDir(start), Unreadable};
}

std::optional<TFoundName> TDirSearch::NextName() {
    while (!Levels.empty()) {
        auto& level = Levels.back();
        if (level.Next == level.Entries.size())
            Levels.pop_back();
        else if (auto found = Visit(level.Path, level.Entries[level.Next++]))
            return found;
    }
    return std::exchange(UnreadableStart, std::nullopt);
}

// Moves components from the end of the path to DirParts, and gives the directory that is left.
std::string TDirSearch::SplitWildcardPath(std::string path) {
    while (HasWildcardChars(path) && !DirectoryExists(path)) {
        path.pop_back();
        if (auto part = ExtractFileName(path); !part.empty())
            DirParts.insert(DirParts.begin(), std::move(part));
        path = ExtractFilePath(path);
    }
    return path;
}

bool TDirSearch::Enter(const std::string& path) {
    auto directory = TDirectory::Read(path.empty() ? "." : path);
    if (directory)
        Levels.push_back({path, std::move(directory->Entries)});
    return directory.has_value();
}

std::optional<TFoundName> TDirSearch::Visit(const std::string& directory, const TDirectoryEntry& entry) {
    const auto path = directory + entry.Name;
    const auto depth = Levels.size() - 1;
    const bool atFiles = depth >= DirParts.size();
    const bool isLink = entry.Kind == TFileKind::Link;

    if (entry.Kind != TFileKind::Directory && !(isLink && DirectoryExists(path)))
        return atFiles && FitsFilePattern(entry.Name) ? std::optional<TFoundName>({path, File})
                                                      : std::nullopt;
    if (atFiles ? !Recursive : !IsMatch(DirParts[depth], entry.Name))
        return std::nullopt;
    if (isLink)
        return TFoundName{path, LinkToDirectory};
    if (!Enter(path + '/'))
        return TFoundName{path, Unreadable};
    return atFiles ? std::optional<TFoundName>({path + '/', Directory}) : std::nullopt;
}

bool TDirSearch::FitsFilePattern(const std::string& name) const {
    return IsMatch(FilePattern, name) ||
           (name.find('.') == std::string::npos && IsMatch(FilePattern, name + '.'));
}
