// The chosen names of an operation, expanded to all that lies below them. No link is followed.
#pragma once

#include "platform/Files.h"

#include <deque>
#include <functional>
#include <vector>

using TNames = std::vector<std::string>;

struct TTreeEntry {
    std::string Name;        // relative to the list's directory
    TFileInfo Info;          // blank when it cannot be had; only the kind where that is all that was asked
    std::uint64_t Size = 0;  // its share of the list's total
    bool Unreadable = false; // a directory whose entries are unknown
    bool Copied = false;
    bool Moved = false; // renamed into place, with all that it holds

    // One of the names that the user chose, not something below them.
    bool IsChosen() const { return Name.find('/') == std::string::npos; }
};

struct TNameList {
    // Each directory is followed by the trees of its subdirectories, and then by its files.
    std::deque<TTreeEntry> Entries; // which stay where they are as more are added
    std::uint64_t Total = 0;
};

// What is asked about each entry: all that a copy needs, or only its kind, which the directory tells, for a
// deletion; each entry's share of the total is then one.
enum class TDetail { All, KindOnly };

// The names are those of entries in the directory. onWorking is called for every entry.
TNameList PrepareFileList(const TNames& names, const TFileHandle& directory,
                          const std::function<void()>& onWorking, TDetail detail = TDetail::All);

// Tells the user that something could not be done with the entry.
void ReportEntry(const char* failure, const TTreeEntry& entry);
