// The archive as it is being read: one file, or the disk or part of a set that is open now.
#pragma once

#include "platform/Files.h"
#include "zip/BufferStream.h"

#include <functional>

// Positions are those on the current disk. A read that meets the end of a disk goes on on the next.
class TArchiveInput : public TStream {
public:
    // Is to open the disk, counted from 1, in this object, or to raise an exception.
    using TNextDiskProc = std::function<void(int nextDisk)>;

    explicit TArchiveInput(TNextDiskProc nextDisk) : NextDisk(std::move(nextDisk)) {}

    // Both count from 0.
    int CurrentDisk = 0;
    int LastDisk = 0;

    void Open(const std::string& name);
    void Close() { File.reset(); }
    bool IsOpen() const { return File != nullptr; }
    // The file as it was when it was opened.
    const std::optional<TFileInfo>& State() const { return OpenedState; }

    // A single file is every disk.
    void SelectDisk(int disk);
    TStream& Disk() const;

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    std::size_t Write(TBytes) override { return 0; }
    void Seek(std::uint64_t position) override { Disk().Seek(position); }
    std::uint64_t Position() const override { return Disk().Position(); }
    std::uint64_t Size() const override { return Disk().Size(); }

private:
    TNextDiskProc NextDisk;
    std::unique_ptr<TLFNFileStream> File;
    std::optional<TFileInfo> OpenedState;
};
