// An archive in one file. It is made whole beside its final name and then renamed, so that a failure or a
// kill at any moment leaves the old archive or the new one.
#pragma once

#include "platform/PendingFile.h"
#include "zip/writing/ArchiveOutput.h"

class TSingleOutput : public TArchiveOutput {
public:
    // An archive that replaces another is always flushed to disk. Raises EFCreateError.
    TSingleOutput(const std::string& zipName, bool toDisk);

    TStream& Stream() override { return Output; }
    TStream& BeginData(const TZipHeaderInfo& entry) override;
    void EndData(const TZipHeaderInfo& entry) override;
    void DropData(const TZipHeaderInfo& entry) override;
    std::string Commit() override;

private:
    void ReplaceArchive();

    std::string ZipName;
    std::string Target; // where the name leads, if it is a link
    bool Replaces;
    bool ToDisk;
    bool Dropped = false; // then the file may hold bytes behind the archive's end
    TPendingFile File;
    TOutputStream Output{File.Stream};
};
