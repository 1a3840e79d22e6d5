// Unbuffered byte streams with 64-bit positions.
#pragma once

#include "platform/ByteReader.h"
#include "platform/FileHandle.h"
#include "platform/Times.h"

#include <string>

class TStream {
public:
    virtual ~TStream() = default;

    // Fewer bytes than asked for only at the end of the stream; a failure raises EReadError.
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    // Fewer bytes than given when no more can be written.
    virtual std::size_t Write(TBytes bytes) = 0;

    virtual void Seek(std::uint64_t position) = 0;
    virtual std::uint64_t Position() const = 0;
    virtual std::uint64_t Size() const = 0;

    // All of the bytes, or else EReadError and EWriteError.
    void ReadBuffer(std::span<std::uint8_t> buffer);
    void WriteBuffer(TBytes bytes);
};

class TFileStream : public TStream {
public:
    // Raises EFOpenError, also for a directory, pipe or device, which is never opened.
    static TFileStream Open(const std::string& path);
    // Both raise EFCreateError. Create removes a file or link of that name, and refuses anything else there;
    // a temporary file has no name by the time it is returned, and so cannot be left behind.
    static TFileStream Create(const std::string& path);
    static TFileStream CreateTemporary(const std::string& directory, std::string_view prefix);

    explicit TFileStream(TFileHandle handle) : Handle(std::move(handle)) {}

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    std::size_t Write(TBytes bytes) override;
    void Seek(std::uint64_t position) override { Offset = position; }
    std::uint64_t Position() const override { return Offset; }
    std::uint64_t Size() const override;

    // False when written bytes have been lost, which some file systems tell only now.
    // With toDisk it also waits until they would survive a power cut.
    [[nodiscard]] bool Flush(bool toDisk) const;
    void SetWriteTime(TFileTime time) const;

    TFileHandle Handle;

private:
    std::uint64_t Offset = 0;
};
