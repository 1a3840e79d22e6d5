#include "tests/support/ChangeTimes.h"

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic_bool Hidden = false;

} // namespace

// Takes the place of the C library's, for every look at a file in the program.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
extern "C" int statx(int directory, const char* name, int flags, unsigned int mask, struct statx* status) {
    const auto result = static_cast<int>(syscall(SYS_statx, directory, name, flags, mask, status));
    if (result == 0 && Hidden)
        status->stx_ctime = {};
    return result;
}

TNoChangeTimes::TNoChangeTimes() {
    Hidden = true;
}

TNoChangeTimes::~TNoChangeTimes() {
    Hidden = false;
}
