// A close that is slow, or that fails as some file systems report a failed write only there, for the file
// that holds given bytes: no other way makes a rename wait or a close fail at will.
#pragma once

#include <chrono>
#include <string>

// While it lives, every close of a file that holds exactly the content is first delayed, and then, with an
// error, reports that error after the file is closed.
class [[nodiscard]] TCloseFault {
public:
    TCloseFault(std::string content, std::chrono::milliseconds delay, int error = 0);
    TCloseFault(const TCloseFault&) = delete;
    TCloseFault& operator=(const TCloseFault&) = delete;
    ~TCloseFault();

    // How many closes it has met so far.
    int Count() const;
    // Returns once it has met one, while that close waits.
    void AwaitClose() const;
};
