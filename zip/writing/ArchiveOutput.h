// Where a run writes its archive: one file, or the disks or parts of a set.
#pragma once

#include "zip/BufferStream.h"
#include "zip/records/ZipHeaderInfo.h"

#include <functional>

// A file of the archive. It takes all bytes or raises ENotEnoughRoom, and never grows to 4 GiB.
class TOutputStream : public TS_BufferStream {
public:
    explicit TOutputStream(TFileStream& file) : TS_BufferStream(file), File(file) {}

    std::size_t Write(TBytes bytes) override;
    // Raises ENotEnoughRoom unless everything written has arrived.
    void Finish(bool toDisk);

private:
    TFileStream& File;
};

// Raises EZipLimit for 4 GiB or more.
std::uint32_t SizeField(std::uint64_t size);

// Passes the next bytes of one stream to another in pieces, and calls back after each with its size.
// Raises EFatalUnzipError when the source ends first.
void CopyPieces(TStream& from, TStream& to, std::uint64_t count,
                const std::function<void(std::size_t)>& copied);

// Unless it is committed, an output takes back what it can of what was written.
class TArchiveOutput {
public:
    virtual ~TArchiveOutput() = default;

    virtual TStream& Stream() = 0;
    virtual int CurrentDisk() const { return 0; }
    // Goes on to the next disk when fewer bytes than these fit on this one.
    virtual void MakeRoom(std::size_t /*bytes*/) {}

    // An entry's local header comes before its data, but is known only after it. BeginData gives the
    // stream that the data is to go to; EndData puts header and data in their places.
    virtual TStream& BeginData(const TZipHeaderInfo& entry) = 0;
    virtual void EndData(const TZipHeaderInfo& entry) = 0;
    // In place of EndData: leaves the output as it was before the entry's header.
    virtual void DropData(const TZipHeaderInfo& entry) = 0;

    // Gives the name by which the finished archive is opened.
    virtual std::string Commit() = 0;
};
