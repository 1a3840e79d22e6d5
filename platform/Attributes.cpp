#include "platform/Attributes.h"

#include "platform/Paths.h"

#include <array>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

constexpr const char* ArchivedState = "user.quorvel.archived";

std::string StateOf(const TFileInfo& info) {
    return std::to_string(info.Size) + ' ' + std::to_string(info.WriteTime.Seconds) + ' ' +
           std::to_string(info.WriteTime.Nanoseconds);
}

bool IsArchived(const std::string& path, const TFileInfo& info) {
    std::array<char, 64> state{};
    const auto length = getxattr(path.c_str(), ArchivedState, state.data(), state.size());
    return length > 0 && std::string_view(state.data(), length) == StateOf(info);
}

} // namespace

bool IsReadOnly(const TFileInfo& info) {
    return (info.Mode & S_IWUSR) == 0;
}

std::uint32_t FileAttributes(const std::string& path, const TFileInfo& info) {
    return info.Mode << 16 | (IsReadOnly(info) ? faReadOnly : 0) |
           (ExtractFileName(path).starts_with('.') ? faHidden : 0) | (info.IsDirectory() ? faDirectory : 0) |
           (IsArchived(path, info) ? 0 : faArchive);
}

std::uint32_t PermissionsOf(std::uint32_t attributes) {
    // Some writers leave out the file type; Windows keeps flags of its own up there, which make no sense
    // as a mode; and the mode of a link or a pipe says nothing about a file with its content.
    const auto mode = attributes >> 16;
    if (S_ISREG(mode) || ((mode & S_IFMT) == 0 && (mode & S_IRUSR) != 0))
        return mode & ACCESSPERMS;
    return attributes & faReadOnly ? 0444 : 0666;
}

void ClearArchiveBit(const std::string& path, const TFileInfo& info) {
    // Where this fails the bit stays set, which errs on the side of archiving the file again.
    const auto state = StateOf(info);
    setxattr(path.c_str(), ArchivedState, state.data(), state.size(), 0);
}
