#include "tests/support/CloseFault.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct TFault {
    std::string Content;
    std::chrono::milliseconds Delay;
    int Error;
};

std::mutex FaultMutex;
std::atomic<int> Met = 0;

// Never destroyed, since files are closed until the very end of the program.
std::optional<TFault>& Fault() {
    static auto* const fault = new std::optional<TFault>();
    return *fault;
}

bool Holds(int descriptor, const std::string& content) {
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) != content.size())
        return false;
    std::string bytes(content.size(), '\0');
    return pread(descriptor, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
           bytes == content;
}

// The fault that applies to the file, if any.
std::optional<TFault> FaultFor(int descriptor) {
    const std::scoped_lock lock(FaultMutex);
    const auto& fault = Fault();
    if (!fault || !Holds(descriptor, fault->Content))
        return std::nullopt;
    ++Met;
    return fault;
}

} // namespace

// Takes the place of the C library's, for every close in the program.
extern "C" int close(int descriptor) { // NOLINT(readability-inconsistent-declaration-parameter-name)
    const auto fault = FaultFor(descriptor);
    if (fault)
        std::this_thread::sleep_for(fault->Delay);
    const auto result = static_cast<int>(syscall(SYS_close, descriptor));
    if (result != 0 || !fault || fault->Error == 0)
        return result;
    errno = fault->Error;
    return -1;
}

TCloseFault::TCloseFault(std::string content, std::chrono::milliseconds delay, int error) {
    const std::scoped_lock lock(FaultMutex);
    Fault() = TFault{std::move(content), delay, error};
    Met = 0;
}

TCloseFault::~TCloseFault() {
    const std::scoped_lock lock(FaultMutex);
    Fault().reset();
}

int TCloseFault::Count() const {
    return Met;
}

void TCloseFault::AwaitClose() const {
    while (Met == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
