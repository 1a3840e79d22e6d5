#include "platform/Times.h"

#include <array>
#include <ctime>

namespace {

constexpr std::int64_t Second = 1'000'000'000;

std::int64_t Nanoseconds(TFileTime time) {
    return time.Seconds * Second + time.Nanoseconds;
}

// The step of the file system that made a stamp is one that the stamp is a multiple of: at most the largest
// power of ten that divides it, and for whole seconds the two of the coarsest ones.
std::int64_t LongestStep(TFileTime stamp) {
    if (stamp.Nanoseconds == 0)
        return 2 * Second;
    std::int64_t step = 1;
    while (stamp.Nanoseconds % (step * 10) == 0)
        step *= 10;
    return step;
}

} // namespace

TFileTime FileClockNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return {now.tv_sec, static_cast<std::uint32_t>(now.tv_nsec)};
}

bool StampedBefore(TFileTime stamp, TFileTime moment) {
    return Nanoseconds(stamp) + LongestStep(stamp) <= Nanoseconds(moment);
}

TLocalTime ToLocalTime(TFileTime time) {
    const std::time_t seconds = time.Seconds;
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string DateTimeText(TFileTime time) {
    const std::time_t seconds = time.Seconds;
    std::tm local{};
    localtime_r(&seconds, &local);
    const bool midnight = local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
    std::array<char, 128> text{};
    return {text.data(), std::strftime(text.data(), text.size(), midnight ? "%x" : "%x %X", &local)};
}
