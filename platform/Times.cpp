#include "platform/Times.h"

#include <ctime>

TLocalTime ToLocalTime(TFileTime time) {
    const std::time_t seconds = time.Seconds;
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
