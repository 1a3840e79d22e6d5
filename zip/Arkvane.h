// The component that creates and updates zip archives, besides reading them.
#pragma once

#include "zip/UnArkvane.h"
#include "zip/ZipProperties.h"

class TArkvane : public TUnArkvane, public TZipProperties {
public:
    void Assign(const TUnArkvane& source) override;

    // Writes changed comments to the old archive first.
    void SetZipName(const std::string& value) override;

    TMultiMode GetMultiMode() const override { return MultiZipInfo.MultiMode; }
    void SetMultiMode(TMultiMode value) override { MultiZipInfo.MultiMode = value; }
    bool GetCheckDiskLabels() const override { return MultiZipInfo.CheckDiskLabels; }
    void SetCheckDiskLabels(bool value) override { MultiZipInfo.CheckDiskLabels = value; }

    // Switching this off switches the other two off.
    bool StorePaths() const { return Paths.Stored; }
    void SetStorePaths(bool value);
    // Without RootDir in front. Switching this on switches StorePaths and Recurse on.
    bool RelativePaths() const { return Paths.Relative; }
    void SetRelativePaths(bool value);
    // With the mount point in front. Switching this on switches StorePaths on.
    bool StoreVolumes() const { return Paths.WithVolumes; }
    void SetStoreVolumes(bool value);

    // Puts the files of FilesList into the archive, and gives the number of entries written from files.
    // An exception leaves the old archive as it was. A line is one of these:
    //
    //   notes.txt    a file; one without a directory part lies in RootDir
    //   docs/        a directory entry
    //   docs/*.txt   the files that match; in front, ">" walks subdirectories too and "|" does not
    //
    // With ExactNames a line is a file or a directory with all that it holds, in RootDir unless absolute.
    int Zip();

private:
    int ProcessFiles();
    void WriteZipConfigFile();

    struct {
        bool Stored = false;
        bool Relative = false;
        bool WithVolumes = false;
    } Paths;
};
