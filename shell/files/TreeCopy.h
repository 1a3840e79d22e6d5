// The target side of one copy or move: it asks before overwriting, reports what fails, and sees to it that
// no copy destroys what the same run still needs. Both trees are walked through the directories opened on the
// way down, so that a directory that another program swaps for a link midway leads nothing out of them.
#pragma once

#include "platform/FileCopy.h"
#include "platform/OpenDirectories.h"
#include "shell/files/NameList.h"

#include <map>
#include <set>

class TTreeCopy {
public:
    enum class TOutcome { Handled, Declined, Canceled };

    // The list is of entries in the source directory. Below the target, a link where a directory is wanted is
    // followed only when it lies in a directory that has stood where it is since the run started, and its
    // whole way has too: one made or renamed since, or brought in with a directory, is refused.
    TTreeCopy(const TFileHandle& sourceDir, const TFileHandle& targetDir, TFileTime runStart,
              const TNameList& list, bool confirmOverwrite);
    TTreeCopy(const TTreeCopy&) = delete;
    TTreeCopy& operator=(const TTreeCopy&) = delete;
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
    // A directory that this run made and is filling, with the owner's rights that its source lacks. It is
    // found again through the walk when it is finished, so that a tree of them holds no handles.
    struct TFilling {
        std::string Inside; // its name in the tree, with a trailing slash
        std::uint32_t Mode;
        TFileId Id;
    };

    TOutcome Take(TTreeEntry& entry, bool moves);
    void TakeDirectory(TTreeEntry& entry, const TPlace& source, const TPlace& target, bool moves);
    TOutcome TakeNonDirectory(TTreeEntry& entry, const TPlace& source, const TPlace& target, bool moves);
    bool MakeDirectory(const TTreeEntry& entry, const TPlace& target);
    TOutcome AskOverwrite(const std::string& name);
    bool IsRefused(const TTreeEntry& entry) const;
    bool IsUntouchable(TFileId id) const;
    void NoteArrived(TFileId copy, bool written, int directory);
    void FinishDirectoriesBefore(const std::string& name);

    bool OverwriteAll;
    TFileTime RunStart;
    TFileHandle TargetDir;
    TOpenDirectories Source;
    TOpenDirectories Target;

    // The sources and the copies made so far. Links, nested names and volumes that ignore case can all make
    // one of them the target of another entry. A copy in a directory that this run made is not kept: no
    // other name leads into such a directory (one that does is refused, as the directory is kept), and within
    // it the run only ever takes a free name.
    std::vector<TFileId> Sources; // in order
    std::set<TFileId> Copies;
    std::set<TFileId> AroundTarget;                      // the target directory and those above it
    std::string RefusedTree;                             // with a trailing slash
    std::vector<TFilling> Filling;                       // from the outermost in
    std::map<std::uint64_t, TFileHandle> WrittenVolumes; // a directory on each
};
