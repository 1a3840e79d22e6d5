// Counts the bytes of a run and reports them through the two percent events.
#pragma once

#include <cstdint>
#include <functional>

using TFilePercentDone = std::function<void(int percent)>;
using TTotalPercentDone = std::function<void(int percent)>;

// Rounded to the nearest, halves to the even neighbour; at most 100, and 0 when there is no total.
int PercentOf(std::int64_t total, std::int64_t done);

class TProgress {
public:
    TProgress(const TFilePercentDone& onFile, const TTotalPercentDone& onTotal)
        : OnFile(onFile), OnTotal(onTotal) {}

    std::int64_t TotalBytes = 0;

    // With a divisor of 2 the file's percentage only runs up to 50.
    void StartFile(std::int64_t size, std::int64_t done = 0, int divisor = 1);
    void Advance(std::int64_t bytes);

private:
    const TFilePercentDone& OnFile;
    const TTotalPercentDone& OnTotal;
    std::int64_t BytesDone = 0;
    std::int64_t FileSize = 0;
    std::int64_t FileDone = 0;
    int FileDivisor = 1;
};
