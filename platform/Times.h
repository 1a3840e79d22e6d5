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

TLocalTime ToLocalTime(TFileTime time);

// As the user's locale writes a date and a time; at midnight sharp, the date alone.
std::string DateTimeText(TFileTime time);
