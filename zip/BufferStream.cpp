#include "zip/BufferStream.h"

#include <algorithm>
#include <cstring>

std::size_t TS_BufferStream::Read(std::span<std::uint8_t> buffer) {
    std::size_t done = 0;
    while (done < buffer.size() && (Current < Filled || FillBuffer())) {
        const auto count = std::min(Filled - Current, buffer.size() - done);
        std::memcpy(&buffer[done], &Buffer[Current], count);
        Current += count;
        done += count;
    }
    return done;
}

std::size_t TS_BufferStream::Write(TBytes bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (!Pending || Current == BufferSize)
            MoveWindow(Position());
        if (Failed)
            break;
        const auto count = std::min(BufferSize - Current, bytes.size() - done);
        std::memcpy(&Buffer[Current], &bytes[done], count);
        Pending = true;
        Current += count;
        Filled = std::max(Filled, Current);
        done += count;
    }
    return done;
}

void TS_BufferStream::Seek(std::uint64_t position) {
    if (position >= Start && position <= Start + Filled)
        Current = position - Start;
    else
        MoveWindow(position);
}

std::uint64_t TS_BufferStream::Size() const {
    return std::max(WrappedStream.Size(), Pending ? Start + Filled : 0);
}

bool TS_BufferStream::FlushBuffer() {
    if (std::exchange(Pending, false)) {
        WrappedStream.Seek(Start);
        Failed = WrappedStream.Write({Buffer.get(), Filled}) != Filled;
    }
    return !Failed;
}

void TS_BufferStream::MoveWindow(std::uint64_t position) {
    FlushBuffer();
    Start = position;
    Current = Filled = 0;
}

bool TS_BufferStream::FillBuffer() {
    MoveWindow(Position());
    WrappedStream.Seek(Start);
    Filled = WrappedStream.Read({Buffer.get(), BufferSize});
    return Filled > 0;
}
