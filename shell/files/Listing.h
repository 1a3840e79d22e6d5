// The entries of one directory, in the order in which a panel shows them.
#pragma once

#include "platform/Times.h"

#include <string>
#include <string_view>
#include <vector>

// A link is described as what it points to.
struct TFileEntry {
    std::string Name;
    bool IsDirectory = false;
    std::uint64_t Size = 0; // 0 for a directory
    TFileTime WriteTime;
    TFileTime CreationTime;

    bool IsParent() const { return Name == ".."; }
    // With its dot. The dot that starts a hidden name starts no extension.
    std::string_view Extension() const;
};

using TFileList = std::vector<TFileEntry>;

enum class TSortType { Name, Extension, Size, Date, Time };
constexpr int SortTypeCount = 5;

struct TListing {
    TFileList Entries;
    std::string Failure; // why the directory could not be read; empty when it was read whole
};

// The directory is a real path. All but "/" have a ".." entry, also one that cannot be read, so that there
// is always a way out; it has no other entries.
TListing ListDirectory(const std::string& directory);

// ".." first, then the directories, then the files.
void SortItems(TFileList& list, TSortType sortType);
