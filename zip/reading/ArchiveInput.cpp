#include "zip/reading/ArchiveInput.h"

void TArchiveInput::Open(const std::string& name) {
    Close();
    File = std::make_unique<TLFNFileStream>(name);
    OpenedState = FileInfo(File->Handle());
}

void TArchiveInput::SelectDisk(int disk) {
    if (LastDisk > 0 && disk != CurrentDisk)
        NextDisk(disk + 1);
}

TStream& TArchiveInput::Disk() const {
    if (!File) // an event handler has closed the archive under a run
        throw EReadError();
    return *File;
}

std::size_t TArchiveInput::Read(std::span<std::uint8_t> buffer) {
    auto done = Disk().Read(buffer);
    while (done < buffer.size() && CurrentDisk < LastDisk) {
        SelectDisk(CurrentDisk + 1);
        done += Disk().Read(buffer.subspan(done));
    }
    return done;
}
