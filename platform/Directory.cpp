#include "platform/Directory.h"

#include <array>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>

namespace {

TFileKind KindOf(const dirent64& entry, const TFileHandle& directory) {
    switch (entry.d_type) {
    case DT_REG:
        return TFileKind::File;
    case DT_DIR:
        return TFileKind::Directory;
    case DT_LNK:
        return TFileKind::Link;
    case DT_UNKNOWN:
        return LinkInfo(directory, entry.d_name).value_or(TFileInfo()).Kind;
    default:
        return TFileKind::Special;
    }
}

} // namespace

std::optional<TDirectory> TDirectory::Read(const std::string& path) {
    return ReadAll(TFileHandle(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
}

std::optional<TDirectory> TDirectory::Read(int directory) {
    return ReadAll(TFileHandle(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
}

std::optional<TDirectory> TDirectory::ReadAll(TFileHandle handle) {
    TDirectory directory{std::move(handle)};
    if (!directory.Handle)
        return std::nullopt;

    alignas(dirent64) std::array<char, 32768> buffer;
    while (const auto filled = getdents64(directory.Handle.Get(), buffer.data(), buffer.size())) {
        if (filled < 0)
            return std::nullopt;
        for (ssize_t offset = 0; offset < filled;) {
            const auto& entry = *reinterpret_cast<const dirent64*>(&buffer[offset]);
            offset += entry.d_reclen;
            if (const std::string_view name = entry.d_name; name != "." && name != "..")
                directory.Entries.push_back(
                    {std::string(name), KindOf(entry, directory.Handle), entry.d_ino});
        }
    }
    return directory;
}

std::optional<TFileInfo> TDirectory::ListedInfo(const std::string& name) const {
    const auto info = FileInfo(Handle, name);
    return info ? info : LinkInfo(Handle, name);
}
