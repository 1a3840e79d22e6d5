#include "platform/FileCopy.h"

#include "platform/Files.h"
#include "platform/PendingFile.h"
#include "platform/UserInterface.h"

#include <array>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// True when following the link passes through or ends at the given file.
bool LeadsTo(fs::path link, TFileId id) {
    constexpr int longestChain = 40;
    std::error_code error;
    for (int hops = 0; hops < longestChain && !error; ++hops) {
        const auto info = LinkInfo(link);
        if (info && info->Id == id)
            return true;
        link = link.parent_path() / fs::read_symlink(link, error);
    }
    return false;
}

bool MayReplace(const std::string& target, const std::optional<TFileInfo>& old, const std::string& source,
                TFileId sourceId) {
    return !old ||
           ((old->IsFile() || old->IsLink()) && !LeadsTo(source, old->Id) && !LeadsTo(target, sourceId));
}

bool CopyLink(const std::string& source, const std::string& target) {
    std::error_code error;
    const auto pending = SpareNameBeside(target);
    fs::copy_symlink(source, pending, error);
    if (!error)
        fs::rename(pending, target, error);
    if (error)
        DeleteFile(pending);
    return !error;
}

void CopyContent(TFileStream& from, TFileStream& to, off_t size) {
    // The kernel clones or copies as far as it can, in pieces that leave time for painting.
    constexpr std::size_t piece = 4 << 20;
    off_t done = 0;
    ssize_t copied = 0;
    while ((copied = copy_file_range(from.Handle.Get(), nullptr, to.Handle.Get(), &done, piece, 0)) > 0)
        User().ProcessMessages();
    // Some files that claim no size, such as those of /proc, have content that only reading finds.
    if (copied == 0 && size > 0 && done >= size)
        return;

    // Whatever made it stop (the end, another kind of file system, a full disk) shows itself here.
    from.Seek(done);
    to.Seek(done);
    std::array<std::uint8_t, 128 << 10> buffer;
    while (const auto count = from.Read(buffer)) {
        to.WriteBuffer(std::span(buffer).first(count));
        User().ProcessMessages();
    }
}

// Volumes without modes refuse this, which is no reason to fail the copy.
void CopyModeAndTime(const struct stat& source, const TFileHandle& target) {
    auto mode = source.st_mode & ALLPERMS;
    // Someone else's program must not come to run with the rights of the one who copied it.
    static const auto user = geteuid();
    static const auto group = getegid();
    if (source.st_uid != user || source.st_gid != group)
        mode &= ~(S_ISUID | S_ISGID);
    fchmod(target.Get(), mode);
    const std::array<timespec, 2> times{source.st_atim, source.st_mtim};
    futimens(target.Get(), times.data());
}

bool CopyRegularFile(const std::string& source, const std::string& target) {
    TFileStream from(TFileHandle(open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)));
    struct stat status;
    if (!from.Handle || fstat(from.Handle.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    try {
        TPendingFile to(target, 0600);
        CopyContent(from, to.Stream, status.st_size);
        CopyModeAndTime(status, to.Stream.Handle);
        return to.Commit();
    } catch (const EStreamError&) {
        return false;
    }
}

} // namespace

bool CopyFile(const std::string& source, const TFileInfo& sourceInfo, const std::string& target,
              const std::optional<TFileInfo>& old) {
    if (!MayReplace(target, old, source, sourceInfo.Id))
        return false;
    return sourceInfo.IsLink() ? CopyLink(source, target)
                               : sourceInfo.IsFile() && CopyRegularFile(source, target);
}

bool FlushVolume(const std::string& directory) {
    const TFileHandle handle(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle)
        return syncfs(handle.Get()) == 0;
    sync(); // a directory may be open to writing but not to reading
    return true;
}
