// Where entries are extracted to: their names below DestDir, and the directories on the way there.
#pragma once

#include "zip/records/ZipHeaderInfo.h"

#include <vector>

// The reader's properties that say where entries go.
struct TTargetRules {
    std::string DestDir;
    std::string RootDir; // cut from the front of stored paths
    bool RecreateDirs = false;
};

// Whatever the stored name is, the result lies below DestDir. That of a directory entry ends in "/".
std::string BuildDestName(const TTargetRules& rules, const TZipHeaderInfo& entry);

// Makes directories for one entry after the other, and takes back those of an entry that failed.
class TDestination {
public:
    // Creates the directory when it is missing.
    explicit TDestination(const std::string& destDir);
    TDestination(const TDestination&) = delete;
    TDestination& operator=(const TDestination&) = delete;
    ~TDestination() { RemoveNewDirectories(); }

    // Below DestDir, a link does not count as a directory: it could lead anywhere.
    bool MakeDirectoryOf(const std::string& target);

    void KeepNewDirectories() { New.clear(); }
    void RemoveNewDirectories();

private:
    std::string Root;
    std::string LastMade; // most entries go where the one before went
    std::vector<std::string> New;
};
