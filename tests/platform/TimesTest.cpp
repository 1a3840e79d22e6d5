#include "platform/Times.h"

#include "platform/Files.h"
#include "tests/support/Sandbox.h"

#include <thread>

namespace {

using FileClock = TSandboxTest;

// The file system stamps with a clock of its own, which the reading must never be ahead of.
TEST_F(FileClock, ALinkMadeAfterAReadingOfTheFileClockIsNeverStampedBeforeIt) {
    const TTempDirectory memory("/dev/shm");
    for (const auto& directory : {Sandbox.Path, memory.Path}) {
        for (int link = 0; link < 2000; ++link) {
            const auto name = directory + '/' + std::to_string(link);
            const auto start = FileClockNow();
            ASSERT_EQ(symlink("target", name.c_str()), 0);
            const auto made = LinkInfo(name);
            ASSERT_TRUE(made);
            ASSERT_FALSE(StampedBefore(made->ChangeTime, start)) << directory << ' ' << link;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(
            StampedBefore(LinkInfo(directory + "/0").value_or(TFileInfo()).ChangeTime, FileClockNow()));
    }
}

TEST(FileTimes, AStampIsBeforeAMomentOnlyByMoreThanTheStepsOfItsFileSystem) {
    const struct {
        TFileTime Stamp, Moment;
        bool Before;
    } cases[] = {
        {{100, 123'456'789}, {100, 123'456'790}, true}, // in nanoseconds
        {{100, 123'456'789}, {100, 123'456'789}, false},
        {{100, 123'457'000}, {100, 123'457'999}, false}, // in microseconds, perhaps
        {{100, 123'457'000}, {100, 123'458'000}, true},
        {{100, 0}, {101, 999'999'999}, false}, // in whole seconds, or in two
        {{100, 0}, {102, 0}, true},
        {{100, 500'000'000}, {99, 0}, false},
    };
    for (const auto& each : cases)
        EXPECT_EQ(StampedBefore(each.Stamp, each.Moment), each.Before)
            << each.Stamp.Seconds << '.' << each.Stamp.Nanoseconds << ' ' << each.Moment.Seconds << '.'
            << each.Moment.Nanoseconds;
}

} // namespace
