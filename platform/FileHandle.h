// Owns a file descriptor.
#pragma once

#include <utility>

#include <fcntl.h>
#include <unistd.h>

class TFileHandle {
public:
    explicit TFileHandle(int descriptor = -1) : Descriptor(descriptor) {}
    TFileHandle(TFileHandle&& other) noexcept : Descriptor(std::exchange(other.Descriptor, -1)) {}
    TFileHandle& operator=(TFileHandle&& other) noexcept {
        std::swap(Descriptor, other.Descriptor);
        return *this;
    }
    ~TFileHandle() { Close(); }

    explicit operator bool() const { return Descriptor >= 0; }
    // Another handle of the same open file, which may outlive this one.
    TFileHandle Duplicate() const { return TFileHandle(fcntl(Descriptor, F_DUPFD_CLOEXEC, 0)); }
    int Get() const { return Descriptor; }

    // Some file systems report a failed write only here.
    bool Close() { return Descriptor < 0 || close(std::exchange(Descriptor, -1)) == 0; }

private:
    int Descriptor;
};
