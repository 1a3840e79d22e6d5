// The target side of one copy or move: it asks before overwriting, reports what fails, and sees to it that
// no copy destroys what the same run still needs.
#pragma once

#include "shell/files/NameList.h"

#include <map>
#include <set>

class TTreeCopy {
public:
    enum class TOutcome { Handled, Declined, Canceled };

    TTreeCopy(const TNameList& list, std::string targetDir, bool confirmOverwrite);
    TTreeCopy(const TTreeCopy&) = delete;
    TTreeCopy& operator=(const TTreeCopy&) = delete;
    // The new directories get their modes only now, since a read-only one could not have been filled.
    ~TTreeCopy();

    // Takes the entries in their order, and marks those that have arrived as Copied.
    TOutcome Copy(TTreeEntry& entry);

    // Waits until the copies are on the disk. Should that fail, none of them counts as Copied any more.
    void Flush(TNameList& list) const;

private:
    void CopyDirectory(TTreeEntry& entry, const std::string& target);
    TOutcome CopyNonDirectory(TTreeEntry& entry, const std::string& target);
    TOutcome AskOverwrite(const std::string& name);
    void NoteWritten(const std::string& target);

    std::string SourceDir;
    std::string TargetDir;
    bool OverwriteAll;

    // The sources and the copies made so far. Links, nested names and volumes that ignore case can all make
    // one of them the target of another entry.
    std::set<TFileId> Untouchable;
    std::set<TFileId> AroundTarget; // the target directory and those above it
    std::string RefusedTree;        // with a trailing slash
    std::vector<std::pair<std::string, std::uint32_t>> NewDirectories; // path and mode
    std::map<std::uint64_t, std::string> WrittenVolumes;               // a directory on each
};
