// The engine behind Copy, Move, Delete and Calculate directory size. It expands the chosen names to whole
// trees and works through them entry by entry, reporting each failure to the user and going on.
#pragma once

#include "shell/files/NameList.h"

using TGlobalDone = std::function<void(int percent)>;

class TOpenDirectories;
class TTreeCopy;

class TFMOperation {
public:
    TGlobalDone OnGlobalDone; // after each entry, with the share of the bytes reached
    bool ConfirmOverwrite = true;
    // Set it to have the user asked, before the next entry, whether to give up. It stays set after a Yes.
    bool OperationAborted = false;

    // Lets no messages through, so it needs no progress window. Nothing when a directory of the trees
    // could not be read, which it reports.
    static std::optional<std::uint64_t> CalculateSize(const TNames& names, const std::string& directory);

    // Its progress is the share of the entries, which it looks at no further than their kinds.
    void DeleteFiles(const TNames& names, const std::string& directory);
    void CopyFiles(const TNames& names, const std::string& sourceDir, const std::string& targetDir);
    // Renames what it can within one volume. What it copies to another, it deletes only once the copies have
    // reached the disk.
    void MoveFiles(const TNames& names, const std::string& sourceDir, const std::string& targetDir);

private:
    void Transfer(const TNames& names, const std::string& sourceDir, const std::string& targetDir,
                  bool moves);
    TNames RenameWhole(const TNames& names, const TFileHandle& from, const TFileHandle& to);
    TNameList Begin(const TNames& names, const TFileHandle& directory, TDetail detail = TDetail::All);
    bool CopyPass(TNameList& list, TTreeCopy& copy, bool moves);
    // Removes one entry; false when it could not.
    using TRemoval = std::function<bool(TOpenDirectories&, const TTreeEntry&)>;
    void DeletePass(const TNameList& list, const TFileHandle& directory, const TRemoval& remove);
    bool UserGivesUp();
    // Of the bytes, after the share of the chosen names that were renamed whole.
    void ReportProgress(std::uint64_t done, std::uint64_t total) const;

    long double Renamed = 0;
};
