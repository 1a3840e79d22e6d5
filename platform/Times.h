// A file's time stamp, and its reading on the user's clock.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

struct TFileTime {
    std::int64_t Seconds = 0; // since 1970, UTC
    std::uint32_t Nanoseconds = 0;

    auto operator<=>(const TFileTime&) const = default;
};

struct TLocalTime {
    int Year = 1970, Month = 1, Day = 1;
    int Hour = 0, Minute = 0, Second = 0;

    auto operator<=>(const TLocalTime&) const = default;
};

// The clock that the kernel stamps files with, which lags the precise one by up to a tick.
TFileTime FileClockNow();

// Whether a file's time stamp was certainly taken before the given reading of that clock. A file system keeps
// its stamps in steps of its own, and a stamp taken just after the reading may come out below the reading.
bool StampedBefore(TFileTime stamp, TFileTime moment);

TLocalTime ToLocalTime(TFileTime time);

// As the user's locale writes a date and a time; at midnight sharp, the date alone.
std::string DateTimeText(TFileTime time);
