// The target side of one copy or move: it asks before overwriting, reports what fails, and sees to it that
// no copy destroys what the same run still needs.
#pragma once

#include "platform/OpenDirectories.h"
#include "shell/files/NameList.h"

#include <map>
#include <set>

class TTreeCopy {
public:
    enum class TOutcome { Handled, Declined, Canceled };

    TTreeCopy(const TNameList& list, const std::string& targetDir, bool confirmOverwrite);
    TTreeCopy(const TTreeCopy&) = delete;
    TTreeCopy& operator=(const TTreeCopy&) = delete;
    // The new directories get their modes only now, since a read-only one could not have been filled.
    ~TTreeCopy();

    // Takes the entries in their order, and marks those that have arrived as Copied.
    TOutcome Copy(TTreeEntry& entry);
    // The same, but within one volume an entry whose name is free at the target is renamed there, a
    // directory with all it holds, and marked as Moved.
    TOutcome Move(TTreeEntry& entry);

    // Waits until the copies are on the disk, letting messages through. Should that fail, none of them
    // counts as Copied any more.
    void Flush(TNameList& list);

private:
    void CopyDirectory(TTreeEntry& entry, const std::string& target);
    TOutcome CopyNonDirectory(TTreeEntry& entry, const std::string& target, bool moves);
    TOutcome AskOverwrite(const std::string& name);
    bool IsRefused(const TTreeEntry& entry) const;
    void NoteArrived(const std::string& target, bool written);

    bool OverwriteAll;
    TOpenDirectories Source;
    TOpenDirectories Target; // it follows links, as a target's links to directories are meant to be followed

    // The sources and the copies made so far. Links, nested names and volumes that ignore case can all make
    // one of them the target of another entry.
    std::set<TFileId> Untouchable;
    std::set<TFileId> AroundTarget; // the target directory and those above it
    std::string RefusedTree;        // with a trailing slash
    std::vector<std::pair<std::string, std::uint32_t>> NewDirectories; // name in the tree and mode
    std::map<std::uint64_t, TFileHandle> WrittenVolumes;               // a directory on each
};
