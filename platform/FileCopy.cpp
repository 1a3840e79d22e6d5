#include "platform/FileCopy.h"

#include "platform/Files.h"
#include "platform/OpenDirectories.h"
#include "platform/Paths.h"
#include "platform/PendingFile.h"
#include "platform/Streams.h"
#include "platform/UserInterface.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// True when following the link passes through or ends at the given file. Only looks, so it may go where
// the link leads.
bool LeadsTo(TPlace link, TFileId id) {
    constexpr int longestChain = 40;
    TFileHandle held;
    for (int hops = 0; hops < longestChain; ++hops) {
        const auto info = LinkInfo(link.Directory, link.Name);
        if (info && info->Id == id)
            return true;
        auto content = info && info->IsLink() ? LinkContent(link) : std::nullopt;
        if (!content)
            return false;
        if (const auto slash = content->rfind('/'); slash != std::string::npos) {
            const auto directory = slash == 0 ? std::string("/") : content->substr(0, slash);
            held = TFileHandle(openat(link.Directory, directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            link = {held.Get(), content->substr(slash + 1)};
        } else {
            link.Name = std::move(*content);
        }
    }
    return false;
}

// A read-only file is not replaced, as the owner may not write it, nor one that this process may not write;
// a link is replaced, not followed.
bool MayGiveWay(const TFileInfo& old, const TPlace& target) {
    return old.IsLink() ||
           (old.IsFile() && (old.Mode & S_IWUSR) != 0 && MayReplace(target.Directory, target.Name));
}

bool MayTakePlaceOf(const TPlace& target, const std::optional<TFileInfo>& old, const TPlace& source,
                    TFileId sourceId) {
    return !old || (MayGiveWay(*old, target) && !LeadsTo(source, old->Id) && !LeadsTo(target, sourceId));
}

// Looked at again just before the rename that gives the new file the target's name, after the close: what
// has taken the name meanwhile is replaced only where it could have been at the start, so that a pipe or
// device, or a file that may not be written, has only the moment between the two calls to take it.
bool MayStillReplace(const TPlace& target) {
    const auto now = LinkInfo(target.Directory, target.Name);
    if (!now || MayGiveWay(*now, target))
        return true;
    errno = now->IsFile() ? EACCES : EEXIST;
    return false;
}

std::string SpareName() {
    return SpareNameBeside("");
}

// What the umask leaves of the mode of a file that is made; nothing where the system does not tell, as asking
// the usual way sets it for a moment, also for other threads.
std::optional<std::uint32_t> AsMade(std::uint32_t mode) {
    static const auto mask = []() -> std::optional<std::uint32_t> {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("Umask:"))
                return static_cast<std::uint32_t>(std::stoul(line.substr(6), nullptr, 8));
        return std::nullopt;
    }();
    return mask ? std::optional(mode & ~*mask) : std::nullopt;
}

// The file of a copy: it has no name until it is whole, where the file system allows, and otherwise a hidden
// one, which it takes away again unless committed. An empty file is whole from the start, so it takes a free
// name at once.
class TNewFile {
public:
    TNewFile(const TPlace& target, std::uint32_t mode, bool empty, bool replaces) : Target(target) {
        constexpr int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
        if (empty && !replaces) {
            Stream.Handle = TFileHandle(openat(Target.Directory, Target.Name.c_str(), flags, mode));
            Name = Target.Name;
        } else {
            Stream.Handle = OpenUnnamedFile(Target.Directory, mode);
            if (!Stream.Handle) {
                // Others may read the content only once it is whole.
                mode = S_IRUSR | S_IWUSR;
                Name = SpareName();
                Stream.Handle = TFileHandle(openat(Target.Directory, Name.c_str(), flags, mode));
            }
        }
        Mode = AsMade(mode);
        if (!Stream.Handle)
            Name.clear();
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;
    ~TNewFile() {
        if (!Name.empty())
            unlinkat(Target.Directory, Name.c_str(), 0);
    }

    // Takes the target's name: a free one at once, and the place of an old file only by a rename, which a
    // pipe or device that has taken the name meanwhile does not get.
    bool Commit(bool replaces) {
        if (Name.empty() && !GiveName(replaces ? SpareName() : Target.Name))
            return false;
        if (!Stream.Handle.Close())
            return false;
        if (Name != Target.Name) {
            if (!MayStillReplace(Target))
                return false;
            const TPlace written{Target.Directory, Name};
            if (replaces
                    ? renameat(written.Directory, Name.c_str(), Target.Directory, Target.Name.c_str()) != 0
                    : !RenameFile(written, Target))
                return false;
        }
        Name.clear();
        return true;
    }

    TFileStream Stream{TFileHandle()};
    std::optional<std::uint32_t> Mode; // as it was made, where that is known

private:
    bool GiveName(const std::string& name) {
        // Where the kernel lets the file's own handle be linked, the look into /proc is saved.
        static std::atomic_bool linksHandles = true;
        const int file = Stream.Handle.Get();
        if (linksHandles && linkat(file, "", Target.Directory, name.c_str(), AT_EMPTY_PATH) == 0) {
            Name = name;
            return true;
        }
        if (errno != ENOENT && errno != EPERM)
            return false;
        linksHandles = false;
        if (linkat(AT_FDCWD, PathThrough(file, "").c_str(), Target.Directory, name.c_str(),
                   AT_SYMLINK_FOLLOW) != 0)
            return false;
        Name = name;
        return true;
    }

    const TPlace& Target;
    std::string Name; // in the target's directory; empty while it has none
};

bool CopyLink(const TPlace& source, const TPlace& target, bool replaces) {
    const auto content = LinkContent(source);
    if (!content)
        return false;
    if (!replaces)
        return symlinkat(content->c_str(), target.Directory, target.Name.c_str()) == 0;
    const auto spare = SpareName();
    if (symlinkat(content->c_str(), target.Directory, spare.c_str()) != 0)
        return false;
    if (MayStillReplace(target) &&
        renameat(target.Directory, spare.c_str(), target.Directory, target.Name.c_str()) == 0)
        return true;
    unlinkat(target.Directory, spare.c_str(), 0);
    return false;
}

void CopyContent(TFileStream& from, TFileStream& to, off_t size, TWriteBack writeBack) {
    // The kernel clones or copies as far as it can, in pieces that leave time for painting. Each piece can
    // start on its way to the disk at once, which keeps the wait for it short.
    constexpr std::size_t piece = 4 << 20;
    off_t done = 0;
    // Some files that claim no size, such as those of /proc, have content that only reading finds; for a
    // file that is empty, reading costs no more than asking the kernel to copy.
    if (size > 0) {
        ssize_t copied = 0;
        while ((copied = copy_file_range(from.Handle.Get(), nullptr, to.Handle.Get(), &done, piece, 0)) > 0) {
            if (writeBack == TWriteBack::Now)
                sync_file_range(to.Handle.Get(), done - copied, copied, SYNC_FILE_RANGE_WRITE);
            User().ProcessMessages();
            // A short piece that reaches the size found the end.
            if (done >= size && static_cast<std::size_t>(copied) < piece)
                return;
        }
        if (copied == 0 && done >= size)
            return;
    }

    // Whatever made it stop (the end, another kind of file system, a full disk) shows itself here.
    from.Seek(done);
    to.Seek(done);
    std::array<std::uint8_t, 128 << 10> buffer;
    while (const auto count = from.Read(buffer)) {
        to.WriteBuffer(std::span(buffer).first(count));
        User().ProcessMessages();
    }
}

std::uint32_t ModeOfCopy(const struct stat& source) {
    auto mode = source.st_mode & ALLPERMS;
    // Someone else's program must not come to run with the rights of the one who copied it.
    static const auto user = geteuid();
    static const auto group = getegid();
    if (source.st_uid != user || source.st_gid != group)
        mode &= ~(S_ISUID | S_ISGID);
    return mode;
}

// Volumes without modes refuse this, which is no reason to fail the copy.
void CopyModeAndTime(const struct stat& source, const TNewFile& target) {
    if (const auto mode = ModeOfCopy(source); mode != target.Mode)
        fchmod(target.Stream.Handle.Get(), mode);
    const std::array<timespec, 2> times{source.st_atim, source.st_mtim};
    futimens(target.Stream.Handle.Get(), times.data());
}

bool CopyRegularFile(const TPlace& source, const TPlace& target, bool replaces, TWriteBack writeBack) {
    TFileStream from(TFileHandle(
        openat(source.Directory, source.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)));
    struct stat status;
    if (!from.Handle || fstat(from.Handle.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    try {
        TNewFile to(target, ModeOfCopy(status) & ACCESSPERMS, status.st_size == 0, replaces);
        if (!to.Stream.Handle)
            return false;
        CopyContent(from, to.Stream, status.st_size, writeBack);
        CopyModeAndTime(status, to);
        // The disk then works while the next files are copied, and the move's last flush has little left.
        if (writeBack == TWriteBack::Now)
            sync_file_range(to.Stream.Handle.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
        return to.Commit(replaces);
    } catch (const EStreamError&) {
        return false;
    }
}

// The directory of a path, open for the calls that take places.
TFileHandle DirectoryOf(const std::string& path) {
    return TFileHandle(open((ExtractFilePath(path) + '.').c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

bool CopyFile(const TPlace& source, const TFileInfo& sourceInfo, const TPlace& target,
              const std::optional<TFileInfo>& old, TWriteBack writeBack) {
    if (!MayTakePlaceOf(target, old, source, sourceInfo.Id))
        return false;
    if (sourceInfo.IsLink())
        return CopyLink(source, target, old.has_value());
    return sourceInfo.IsFile() && CopyRegularFile(source, target, old.has_value(), writeBack);
}

bool RenameEntry(const TPlace& source, const TFileInfo& sourceInfo, const TPlace& target,
                 const std::optional<TFileInfo>& old) {
    if (!MayTakePlaceOf(target, old, source, sourceInfo.Id))
        return false;
    // The old file was found before the user was asked about it; what holds its name now is looked at again.
    return old ? MayStillReplace(target) && renameat(source.Directory, source.Name.c_str(), target.Directory,
                                                     target.Name.c_str()) == 0
               : RenameFile(source, target);
}

bool MoveFile(const std::string& source, const std::string& target) {
    if (RenameFile(source, target))
        return true;
    const bool otherVolume = errno == EXDEV;
    const auto info = LinkInfo(source);
    const auto from = DirectoryOf(source);
    const auto to = DirectoryOf(target);
    if (!otherVolume || !info || !(info->IsFile() || info->IsLink()) || LinkInfo(target) || !from || !to)
        return false;

    // Whole and on the disk under a name of its own first, so that the target's name only ever holds all of
    // it, and is never taken from a file that appeared there meanwhile.
    const TPlace spare{to.Get(), SpareName()};
    if (!CopyFile({from.Get(), ExtractFileName(source)}, *info, spare, std::nullopt, TWriteBack::Now))
        return false;
    const TFileHandle written(openat(spare.Directory, spare.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const bool whole = info->IsLink() || (written && fsync(written.Get()) == 0);
    if (whole && RenameFile(spare, {to.Get(), ExtractFileName(target)})) {
        if (FlushDirectoryOf(target) && DeleteFile(source))
            return true;
        DeleteFile(target);
    } else {
        unlinkat(spare.Directory, spare.Name.c_str(), 0);
    }
    return false;
}

bool WaitForWriteBack(const TPlace& copy) {
    const TFileHandle file(
        openat(copy.Directory, copy.Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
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
