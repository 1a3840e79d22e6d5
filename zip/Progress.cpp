#include "zip/Progress.h"

#include <algorithm>
#include <cmath>

int PercentOf(std::int64_t total, std::int64_t done) {
    if (total <= 0)
        return 0;
    return static_cast<int>(std::rint(std::min(done, total) * 100.0L / total));
}

void TProgress::StartFile(std::int64_t size, std::int64_t done, int divisor) {
    FileSize = size;
    FileDone = done;
    FileDivisor = divisor;
}

void TProgress::Advance(std::int64_t bytes) {
    FileDone += bytes;
    BytesDone += bytes;
    if (OnFile)
        OnFile(PercentOf(FileSize, FileDone) / FileDivisor);
    if (OnTotal)
        OnTotal(PercentOf(TotalBytes, BytesDone));
}
