#include "zip/writing/MultiDiskOutput.h"

#include "platform/Text.h"
#include "platform/Volumes.h"
#include "zip/ArchiveNames.h"
#include "zip/Errors.h"

TMultiDiskOutput::TMultiDiskOutput(const TUpdateContext& context, TProgress& progress, bool toDisk)
    : Context(context), Progress(progress), Settings(context.Writer.MultiZipInfo),
      Spans(Settings.MultiMode == TMultiMode::mmSpan), ToDisk(toDisk || Spans),
      OutputName(Spans ? context.ZipName : BlockPartName(context.ZipName, 1)) {
    for (const auto& name : {Context.ZipName, OutputName})
        if (LinkInfo(name))
            throw EZipRefused("A multi-disk archive cannot be written over the existing " +
                              VisibleText(name));
    OpenDisk(Settings.FirstBlockSize, Settings.SaveOnFirstDisk);
}

TMultiDiskOutput::~TMultiDiskOutput() {
    for (const auto& name : Unfinished)
        DeleteFile(name);
}

void TMultiDiskOutput::MakeRoom(std::size_t bytes) {
    if (RoomLeft() < static_cast<std::int64_t>(bytes))
        NextWriteDisk();
}

TStream& TMultiDiskOutput::BeginData(const TZipHeaderInfo& entry) {
    Progress.StartFile(entry.UncompressedSize, 0, 2); // the other half is for the copy from staging
    return Staging.emplace(UnnamedFile(GetTempDir(), "ZBZ")).Stream;
}

void TMultiDiskOutput::EndData(const TZipHeaderInfo& entry) {
    Staging->Stream.Finish(false);
    entry.SaveLocalToStream(Stream());
    CopyStagedData(entry.UncompressedSize);
    Staging.reset();
}

std::string TMultiDiskOutput::Commit() {
    CloseDisk();
    if (!Spans) {
        // A set of one part is an ordinary archive.
        if (Disk == 0)
            OutputName = Context.ZipName;
        Parts.Commit(Context.ZipName);
        if (ToDisk && !FlushDirectoryOf(OutputName))
            throw ENotEnoughRoom();
    }
    Unfinished.clear();
    return OutputName;
}

void TMultiDiskOutput::OpenDisk(std::int64_t blockSize, std::int64_t reserve) {
    if (Spans) {
        Output.emplace(DiskFile.emplace(TFileStream::Create(OutputName)));
        Unfinished.push_back(OutputName);
    } else {
        Output.emplace(Parts.Add(OutputName));
    }
    Room = Spans ? DiskFreeOfZipDrive() - reserve : blockSize;
}

std::int64_t TMultiDiskOutput::DiskFreeOfZipDrive() const {
    return static_cast<std::int64_t>(Volumes().SpaceOf(OutputName).Free);
}

void TMultiDiskOutput::CloseDisk() {
    Output->Finish(ToDisk);
    Output.reset();
    if (!Spans)
        return;
    DiskFile.reset();
    if (ToDisk && !FlushDirectoryOf(OutputName))
        throw ENotEnoughRoom();
    LabelDisk();
}

void TMultiDiskOutput::NextWriteDisk() {
    if (Disk + 1 == UINT16_MAX)
        throw EZipLimit("A zip archive cannot have more than 65,535 parts");
    CloseDisk();
    ++Disk;
    if (Spans)
        AskForNextDisk();
    else
        OutputName = BlockPartName(OutputName, Disk + 1);
    OpenDisk(Settings.BlockSize, 0);
    if (Room <= 0)
        throw ENotEnoughRoom();
}

void TMultiDiskOutput::AskForNextDisk() {
    Unfinished.clear();
    // While the disk just finished is still in the drive, going on would write over it.
    const auto finished = FileInfo(OutputName);
    do {
        if (Context.GetNextDisk)
            Context.GetNextDisk(Disk + 1, OutputName);
        if (!Context.GetNextDisk || OutputName.empty())
            throw EUserCanceled();
    } while (finished && FileInfo(OutputName) == finished);
}

void TMultiDiskOutput::LabelDisk() const {
    if (!Spans || !Settings.WriteDiskLabels)
        return;
    if (const auto volume = Volumes().VolumeOf(OutputName); volume.IsDiskette())
        Volumes().SetLabel(volume, Format("PKBACK# %03d", Disk + 1));
}

void TMultiDiskOutput::CopyStagedData(std::int64_t uncompressedSize) {
    auto left = static_cast<std::int64_t>(Staging->Stream.Position());
    // The total counted this copy at the uncompressed size.
    Progress.TotalBytes -= uncompressedSize - left;
    Progress.StartFile(uncompressedSize + left, uncompressedSize);

    Staging->Stream.Seek(0);
    for (MakeRoom(1); left > 0; MakeRoom(1)) {
        const auto piece = std::min(left, RoomLeft());
        CopyPieces(Staging->Stream, Stream(), piece, [this](std::int64_t bytes) {
            Progress.Advance(bytes);
            Context.ProcessMessages();
        });
        left -= piece;
    }
}

std::string TMultiDiskOutput::GetTempDir() const {
    return DirectoryExists(Context.Writer.TempPath) ? Context.Writer.TempPath : TempDirectory();
}
