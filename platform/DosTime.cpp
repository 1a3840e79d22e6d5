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

std::chrono::year_month_day DateOf(const TLocalTime& time) {
    return std::chrono::year(time.Year) / time.Month / time.Day;
}

long UtcOffsetAt(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local.tm_gmtoff;
}

} // namespace

TDosDateTime ToDosDateTime(TFileTime time) {
    const auto local = ToLocalTime(time);
    return Pack(local.Year < Earliest.Year ? Earliest : local.Year > Latest.Year ? Latest : local);
}

TDosDateTime DosNow() {
    return ToDosDateTime({std::time(nullptr)});
}

TDosDateTime FixDosDateTime(TDosDateTime packed) {
    return Pack(UnpackAndClamp(packed));
}

std::optional<TLocalTime> ReadDosDateTime(TDosDateTime packed) {
    const auto time = UnpackAndClamp(packed);
    return DateOf(time).ok() ? std::optional(time) : std::nullopt;
}

TFileTime DosToFileTime(TDosDateTime packed) {
    const auto time = UnpackAndClamp(packed);
    const std::chrono::sys_days day = DateOf(time);
    const std::time_t asUtc =
        std::chrono::system_clock::to_time_t(day) + (time.Hour * 60 + time.Minute) * 60 + time.Second;
    // Not mktime, which looks at the time zone's file in every call. The second step is for the hours
    // around a change to or from summer time.
    return {asUtc - UtcOffsetAt(asUtc - UtcOffsetAt(asUtc))};
}
