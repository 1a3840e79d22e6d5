// Walks a directory, or its whole subtree, for the files that fit a pattern.
#pragma once

#include "platform/Directory.h"

struct TFoundName {
    enum class TKind {
        File,            // or a pipe, a device or a broken link, which is for the caller to find out
        Directory,       // only in a recursive walk, before what it holds, with a final "/"
        Unreadable,      // a directory that the walk cannot enter
        LinkToDirectory, // which the walk does not follow
    };

    std::string Name;
    TKind Kind;
};

class TDirSearch {
public:
    // Components of the path may be patterns too, unless there is a directory of that very name.
    // A name without a dot also counts as ending in one, so "*.*" finds every file.
    TDirSearch(const std::string& path, std::string pattern, bool recurse);

    // Depth first, in the file system's order; nothing at the end.
    std::optional<TFoundName> NextName();

private:
    // One open level of the walk.
    struct TSearchData {
        std::string Path;
        std::vector<TDirectoryEntry> Entries;
        std::size_t Next = 0;
    };

    std::string SplitWildcardPath(std::string path);
    bool Enter(const std::string& path);
    std::optional<TFoundName> Visit(const std::string& directory, const TDirectoryEntry& entry);
    bool FitsFilePattern(const std::string& name) const;

    std::string FilePattern;
    bool Recursive;
    std::vector<std::string> DirParts; // the patterns of the first levels, which yield no files
    std::vector<TSearchData> Levels;
    std::optional<TFoundName> UnreadableStart;
};
