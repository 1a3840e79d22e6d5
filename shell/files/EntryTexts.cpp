#include "shell/files/EntryTexts.h"

#include "platform/Text.h"

#include <cmath>

namespace {

std::string AmountText(std::uint64_t bytes) {
    constexpr std::uint64_t megabyte = 1 << 20;
    if (bytes <= megabyte)
        return WithThousands(bytes) + ".00 bytes";
    const auto hundredths = std::llround(static_cast<double>(bytes) / megabyte * 100);
    return WithThousands(hundredths / 100) + Format(".%02lld Mb", hundredths % 100);
}

} // namespace

std::array<std::string, ColumnCount> ColumnTexts(const TFileEntry& entry) {
    const auto extension = entry.IsDirectory ? std::string_view() : entry.Extension();
    const auto time = ToLocalTime(entry.WriteTime);
    return {
        entry.Name.substr(0, entry.Name.size() - extension.size()),
        std::string(extension),
        entry.IsDirectory ? "DIR" : WithThousands(entry.Size),
        Format("%02d.%02d.%02d", time.Day, time.Month, time.Year),
        Format("%02d:%02d", time.Hour, time.Minute),
    };
}

std::string FileBarText(const TFileEntry& entry) {
    return entry.IsDirectory ? '[' + entry.Name + "]:  DIRECTORY" : SizeText(entry.Name, entry.Size) + '.';
}

std::string SizeText(const std::string& name, std::uint64_t size) {
    return name + "- size:" + WithThousands(size) + " bytes";
}

std::string FreeSpaceText(TDiskSpace space) {
    return AmountText(space.Free) + " of " + AmountText(space.Total) + " free";
}
