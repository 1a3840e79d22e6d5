#include "platform/DosTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

constexpr TLocalTime Earliest{1980, 1, 1};
constexpr TLocalTime Latest{2099, 12, 31, 23, 59, 59};

TDosDateTime Pack(const TLocalTime& time) {
    const TDosDateTime date = (time.Year - Earliest.Year) << 9 | time.Month << 5 | time.Day;
    return date << 16 | time.Hour << 11 | time.Minute << 5 | time.Second / 2;
}

TLocalTime UnpackAndClamp(TDosDateTime packed) {
    const auto field = [packed](int shift, int width) {
        return static_cast<int>(packed >> shift & ((1U << width) - 1));
    };
    return {
        .Year = std::min(Earliest.Year + field(25, 7), Latest.Year),
        .Month = std::clamp(field(21, 4), 1, 12),
        .Day = std::max(field(16, 5), 1),
        .Hour = std::min(field(11, 5), 23),
        .Minute = std::min(field(5, 6), 59),
        .Second = std::min(2 * field(0, 5), 58),
    };
}

} // namespace

TDosDateTime ToDosDateTime(TFileTime time) {
    return Pack(std::clamp(ToLocalTime(time), Earliest, Latest));
}

TDosDateTime DosNow() {
    return ToDosDateTime({std::time(nullptr)});
}

TDosDateTime FixDosDateTime(TDosDateTime packed) {
    return Pack(UnpackAndClamp(packed));
}

std::optional<TLocalTime> ReadDosDateTime(TDosDateTime packed) {
    const auto time = UnpackAndClamp(packed);
    const auto date = std::chrono::year(time.Year) / time.Month / time.Day;
    return date.ok() ? std::optional(time) : std::nullopt;
}

TFileTime DosToFileTime(TDosDateTime packed) {
    const auto time = UnpackAndClamp(packed);
    std::tm local{.tm_sec = time.Second,
                  .tm_min = time.Minute,
                  .tm_hour = time.Hour,
                  .tm_mday = time.Day,
                  .tm_mon = time.Month - 1,
                  .tm_year = time.Year - 1900,
                  .tm_isdst = -1};
    return {std::mktime(&local)};
}
