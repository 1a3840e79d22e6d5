// The names in one directory, read at once, and a quick way to ask about each.
#pragma once

#include "platform/Files.h"

#include <vector>

struct TDirectoryEntry {
    std::string Name;
    TFileKind Kind;          // of the entry itself: a link is a link
    std::uint64_t Inode = 0; // the order of the inodes is the order on the disk
};

struct TDirectory {
    // Nothing when the directory cannot be read to its end, so that a part is never taken for the whole.
    static std::optional<TDirectory> Read(const std::string& path);
    // The same for a directory that is open, as a walk has it.
    static std::optional<TDirectory> Read(int directory);

    // A link is listed as what it points to, or as itself when it is broken.
    std::optional<TFileInfo> ListedInfo(const std::string& name) const;

    TFileHandle Handle;                   // for FileInfo and LinkInfo
    std::vector<TDirectoryEntry> Entries; // in the file system's order, without "." and ".."

private:
    static std::optional<TDirectory> ReadAll(TFileHandle handle);
};
