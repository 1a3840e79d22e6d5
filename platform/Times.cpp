#include "platform/Times.h"

#include <array>
#include <ctime>

TLocalTime ToLocalTime(TFileTime time) {
    const std::time_t seconds = time.Seconds;
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string DateTimeText(TFileTime time) {
    const std::time_t seconds = time.Seconds;
    std::tm local{};
    localtime_r(&seconds, &local);
    const bool midnight = local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
    std::array<char, 128> text{};
    return {text.data(), std::strftime(text.data(), text.size(), midnight ? "%x" : "%x %X", &local)};
}
