// Turns the lines of FilesList into the files and directory entries that a run is to write.
#pragma once

#include "zip/writing/UpdateContext.h"

struct TSource {
    std::string Name;      // on disk; that of a directory entry ends in "/"
    std::string EntryName; // in the archive; both matching old entries and writing new ones go by this
    std::optional<TFileInfo> Info;

    bool IsDirectoryEntry() const { return Name.ends_with('/'); }
    std::int64_t Size() const { return Info && Info->IsFile() ? static_cast<std::int64_t>(Info->Size) : 0; }
};

// The plain names in their order, then what the wildcard lines find.
std::vector<TSource> ExpandFilesList(const TUpdateContext& context);

// Not merely out of reach, as in a directory that we may not search.
bool IsMissing(const std::string& name);

// Why a name that is there cannot be read as a file; nothing for a file.
std::optional<TSkipReason> NotAFileReason(const std::string& name);

// The same file, of the same size and write time.
bool IsSameState(const TFileInfo& now, const TFileInfo& then);

bool IsNoCompress(const TZipProperties& properties, const std::string& name);
