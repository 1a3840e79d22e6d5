// An archive in pieces: spanned over removable disks, or split into numbered block files.
#pragma once

#include "zip/writing/ArchiveOutput.h"
#include "zip/writing/PendingParts.h"
#include "zip/writing/UpdateContext.h"

// A header cannot be completed once its disk has left the drive, so each entry's data is first staged in
// a temporary file. The parts of a block set get their names only once the set is whole.
class TMultiDiskOutput : public TArchiveOutput {
public:
    // Raises EZipRefused when there is such an archive already.
    TMultiDiskOutput(const TUpdateContext& context, TProgress& progress, bool toDisk);
    ~TMultiDiskOutput() override;

    TStream& Stream() override { return *Output; }
    int CurrentDisk() const override { return Disk; }
    void MakeRoom(std::size_t bytes) override;
    TStream& BeginData(const TZipHeaderInfo& entry) override;
    void EndData(const TZipHeaderInfo& entry) override;
    void DropData(const TZipHeaderInfo& /*entry*/) override { Staging.reset(); }
    std::string Commit() override;

private:
    struct TOpenFile {
        explicit TOpenFile(TFileStream file) : File(std::move(file)) {}

        TFileStream File;
        TOutputStream Stream{File};
    };

    std::int64_t RoomLeft() const { return Room - static_cast<std::int64_t>(Output->Position()); }
    void OpenDisk(std::int64_t blockSize, std::int64_t reserve);
    std::int64_t DiskFreeOfZipDrive() const;
    void CloseDisk();
    void NextWriteDisk();
    void AskForNextDisk();
    void LabelDisk() const;
    void CopyStagedData(std::int64_t uncompressedSize);
    std::string GetTempDir() const;

    const TUpdateContext& Context;
    TProgress& Progress;
    const TMultiZipInfo Settings;
    const bool Spans;
    const bool ToDisk;

    int Disk = 0;
    std::int64_t Room = 0; // the bytes that this disk or part may take in all
    std::string OutputName;
    std::optional<TFileStream> DiskFile; // of a span set
    TPendingParts Parts;                 // of a block set
    std::optional<TOutputStream> Output; // on the one or the other
    std::optional<TOpenFile> Staging;
    std::vector<std::string> Unfinished; // the disk files within reach, which a failure removes
};
