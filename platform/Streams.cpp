#include "platform/Streams.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <array>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>

void TStream::ReadBuffer(std::span<std::uint8_t> buffer) {
    if (Read(buffer) != buffer.size())
        throw EReadError();
}

void TStream::WriteBuffer(TBytes bytes) {
    if (Write(bytes) != bytes.size())
        throw EWriteError();
}

TFileStream TFileStream::Open(const std::string& path) {
    const auto failure = [&path](const std::string& reason) {
        return EFOpenError("Cannot open file " + VisibleText(path) + ": " + reason);
    };
    // Merely opening a device can have effects, so look first. Should a pipe take the file's place in
    // between, O_NONBLOCK keeps us from waiting for its writer.
    if (const auto info = FileInfo(path); info && !info->IsFile())
        throw failure("Not a regular file");
    TFileHandle handle(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!handle)
        throw failure(LastErrorText());
    return TFileStream(std::move(handle));
}

TFileStream TFileStream::Create(const std::string& path) {
    // A pipe or a device is not a file to make anew.
    if (HoldsOtherThanAFile(path))
        throw EFCreateError(path, "Not a regular file");
    DeleteFile(path);
    TFileHandle handle(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!handle)
        throw EFCreateError(path, LastErrorText());
    return TFileStream(std::move(handle));
}

TFileStream TFileStream::CreateTemporary(const std::string& directory, std::string_view prefix) {
    auto path = JoinPath(directory, prefix) + "XXXXXX";
    TFileHandle handle(mkostemp(path.data(), O_CLOEXEC));
    if (!handle)
        throw EFCreateError(path, LastErrorText());
    DeleteFile(path);
    return TFileStream(std::move(handle));
}

std::size_t TFileStream::Read(std::span<std::uint8_t> buffer) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const auto count = TEMP_FAILURE_RETRY(
            pread(Handle.Get(), &buffer[done], buffer.size() - done, static_cast<off_t>(Offset)));
        if (count < 0)
            throw EReadError();
        if (count == 0)
            break;
        done += count;
        Offset += count;
    }
    return done;
}

std::size_t TFileStream::Write(TBytes bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        auto count = TEMP_FAILURE_RETRY(
            pwrite(Handle.Get(), &bytes[done], bytes.size() - done, static_cast<off_t>(Offset)));
        // A pipe or a terminal has no positions: its bytes go in the order they are written.
        if (count < 0 && errno == ESPIPE)
            count = TEMP_FAILURE_RETRY(write(Handle.Get(), &bytes[done], bytes.size() - done));
        if (count <= 0)
            break;
        done += count;
        Offset += count;
    }
    return done;
}

std::uint64_t TFileStream::Size() const {
    const auto info = FileInfo(Handle);
    if (!info)
        throw EReadError();
    return info->Size;
}

bool TFileStream::Flush(bool toDisk) const {
    if (toDisk && fsync(Handle.Get()) != 0 && errno != EINVAL)
        return false;
    // Closing any descriptor of a file makes a network file system send what it holds back.
    return Handle.Duplicate().Close();
}

void TFileStream::SetWriteTime(TFileTime time) const {
    const std::array<timespec, 2> times{{{0, UTIME_OMIT}, {time.Seconds, time.Nanoseconds}}};
    futimens(Handle.Get(), times.data());
}
