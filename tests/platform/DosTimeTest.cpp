#include "platform/DosTime.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace {

TEST(DosTime, IsLocalTimeOnBothSidesOfAClockChange) {
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    const std::pair<TDosDateTime, std::int64_t> cases[] = {
        {0x526E0F7D, 1'615'705'198}, // 14 March 2021, 01:59:58, two seconds before the clocks go forward
        {0x526E1800, 1'615'705'200}, // 03:00:00
        {0x53671000, 1'636'268'400}, // 7 November 2021, 02:00:00, an hour after they have gone back
    };
    for (const auto& [packed, seconds] : cases) {
        EXPECT_EQ(DosToFileTime(packed).Seconds, seconds);
        EXPECT_EQ(ToDosDateTime({seconds}), packed);
    }
    EXPECT_EQ(ToDosDateTime({0}), 0x00210000U);
    EXPECT_EQ(ToDosDateTime({9'000'000'000}), 0xEF9FBF7DU);
    setenv("TZ", "UTC", 1);
    tzset();
}

} // namespace
