// A file system that keeps no status-change times, as some network and user-space file systems report none:
// no other way lets a test see a write that leaves that time as it was.
#pragma once

// While it lives, every file that the program looks at has a status-change time of 0.
class [[nodiscard]] TNoChangeTimes {
public:
    TNoChangeTimes();
    TNoChangeTimes(const TNoChangeTimes&) = delete;
    TNoChangeTimes& operator=(const TNoChangeTimes&) = delete;
    ~TNoChangeTimes();
};
