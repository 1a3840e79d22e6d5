#include "platform/FileCopy.h"

#include "platform/Files.h"
#include "platform/PendingFile.h"
#include "platform/UserInterface.h"

#include <array>
#include <cerrno>
#include <cstdio>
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

// A read-only file is not replaced, as the owner may not write it; a link is replaced, not followed.
bool MayReplace(const std::string& target, const std::optional<TFileInfo>& old, const std::string& source,
                TFileId sourceId) {
    return !old || (((old->IsFile() && (old->Mode & S_IWUSR) != 0) || old->IsLink()) &&
                    !LeadsTo(source, old->Id) && !LeadsTo(target, sourceId));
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

void CopyContent(TFileStream& from, TFileStream& to, off_t size, TWriteBack writeBack) {
    // The kernel clones or copies as far as it can, in pieces that leave time for painting. Each piece can
    // start on its way to the disk at once, which keeps the wait for it short.
    constexpr std::size_t piece = 4 << 20;
    off_t done = 0;
    ssize_t copied = 0;
    while ((copied = copy_file_range(from.Handle.Get(), nullptr, to.Handle.Get(), &done, piece, 0)) > 0) {
        if (writeBack == TWriteBack::Now)
            sync_file_range(to.Handle.Get(), done - copied, copied, SYNC_FILE_RANGE_WRITE);
        User().ProcessMessages();
    }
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

bool CopyRegularFile(const std::string& source, const std::string& target, TWriteBack writeBack) {
    TFileStream from(TFileHandle(open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)));
    struct stat status;
    if (!from.Handle || fstat(from.Handle.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    try {
        TPendingFile to(target, 0600);
        CopyContent(from, to.Stream, status.st_size, writeBack);
        CopyModeAndTime(status, to.Stream.Handle);
        // The disk then works while the next files are copied, and the move's last flush has little left.
        if (writeBack == TWriteBack::Now)
            sync_file_range(to.Stream.Handle.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        return to.Commit();
    } catch (const EStreamError&) {
        return false;
    }
}

} // namespace

bool CopyFile(const std::string& source, const TFileInfo& sourceInfo, const std::string& target,
              const std::optional<TFileInfo>& old, TWriteBack writeBack) {
    if (!MayReplace(target, old, source, sourceInfo.Id))
        return false;
    return sourceInfo.IsLink() ? CopyLink(source, target)
                               : sourceInfo.IsFile() && CopyRegularFile(source, target, writeBack);
}

bool RenameEntry(const std::string& source, const TFileInfo& sourceInfo, const std::string& target,
                 const std::optional<TFileInfo>& old) {
    return MayReplace(target, old, source, sourceInfo.Id) &&
           (old ? std::rename(source.c_str(), target.c_str()) == 0 : RenameFile(source, target));
}

bool MoveFile(const std::string& source, const std::string& target) {
    if (RenameFile(source, target))
        return true;
    const bool otherVolume = errno == EXDEV;
    const auto info = LinkInfo(source);
    if (!otherVolume || !info || !(info->IsFile() || info->IsLink()) || LinkInfo(target))
        return false;

    // Whole and on the disk under a name of its own first, so that the target's name only ever holds all of
    // it, and is never taken from a file that appeared there meanwhile.
    const auto spare = SpareNameBeside(target);
    if (!CopyFile(source, *info, spare, std::nullopt, TWriteBack::Now))
        return false;
    const TFileHandle written(open(spare.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const bool whole = info->IsLink() || (written && fsync(written.Get()) == 0);
    if (whole && RenameFile(spare, target)) {
        if (FlushDirectoryOf(target) && DeleteFile(source))
            return true;
        DeleteFile(target);
    } else {
        DeleteFile(spare);
    }
    return false;
}

bool WaitForWriteBack(const std::string& path) {
    const TFileHandle file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    // What cannot be opened again is left to the flush of its volume.
    if (!file || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    constexpr off_t piece = 8 << 20;
    constexpr unsigned wait =
        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    for (off_t offset = 0; offset < status.st_size; offset += piece) {
        if (sync_file_range(file.Get(), offset, piece, wait) != 0)
            return false;
        User().ProcessMessages();
    }
    return true;
}

bool FlushVolume(const TFileHandle& directory) {
    if (directory)
        return syncfs(directory.Get()) == 0;
    sync(); // a directory may be open to writing but not to reading
    return true;
}
