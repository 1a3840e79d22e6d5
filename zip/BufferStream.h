// The buffered streams through which the engine reads and writes all its files.
#pragma once

#include "platform/Streams.h"

#include <memory>

// A window on another stream. Seeking within the window costs nothing, so neither does stepping from one
// small entry to the next, nor going back to complete a header.
class TS_BufferStream : public TStream {
public:
    static constexpr std::size_t BufferSize = 131072;

    explicit TS_BufferStream(TStream& wrapped) : WrappedStream(wrapped) {}

    std::size_t Read(std::span<std::uint8_t> buffer) override;
    std::size_t Write(TBytes bytes) override;
    void Seek(std::uint64_t position) override;
    std::uint64_t Position() const override { return Start + Current; }
    std::uint64_t Size() const override;

    // Passes the written bytes on, which the destructor does not: it could not tell of a failure.
    // Once any bytes have been lost, this stays false and no more are taken.
    bool FlushBuffer();

private:
    void MoveWindow(std::uint64_t position);
    bool FillBuffer();

    TStream& WrappedStream;
    std::unique_ptr<std::uint8_t[]> Buffer = std::make_unique_for_overwrite<std::uint8_t[]>(BufferSize);
    std::uint64_t Start = 0; // of the window in the wrapped stream
    std::size_t Current = 0;
    std::size_t Filled = 0;
    bool Pending = false; // the window holds written bytes, not read ones
    bool Failed = false;
};

// A file opened for buffered reading. Raises EFOpenError.
class TLFNFileStream : public TS_BufferStream {
public:
    explicit TLFNFileStream(const std::string& name)
        : TLFNFileStream(std::make_unique<TFileStream>(TFileStream::Open(name))) {}

    const TFileHandle& Handle() const { return FileStream->Handle; }

private:
    explicit TLFNFileStream(std::unique_ptr<TFileStream> file)
        : TS_BufferStream(*file), FileStream(std::move(file)) {}

    std::unique_ptr<TFileStream> FileStream;
};
