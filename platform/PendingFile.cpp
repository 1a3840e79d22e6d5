#include "platform/PendingFile.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <cstdio>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr const char* OpenFiles = "/proc/self/fd/";

// Where the name leads, as the user means it; a block device is a disk, never an output.
bool LeadsToAStream(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode));
}

TFileHandle OpenUnnamedAt(int directory, const std::string& name, std::uint32_t mode) {
    static const bool canBeNamedLater = DirectoryExists(OpenFiles);
    if (!canBeNamedLater)
        return TFileHandle();
    return TFileHandle(openat(directory, name.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, mode));
}

} // namespace

TFileHandle OpenUnnamedFile(const std::string& directory, std::uint32_t mode) {
    return OpenUnnamedAt(AT_FDCWD, JoinPath(directory, "."), mode);
}

TFileHandle OpenUnnamedFile(int directory, std::uint32_t mode) {
    return OpenUnnamedAt(directory, ".", mode);
}

std::string SpareNameBeside(const std::string& path) {
    static thread_local std::mt19937_64 random{std::random_device()()};
    return ExtractFilePath(path) + ".quorvel-" + std::to_string(random());
}

TPendingFile::TPendingFile(std::string target, std::uint32_t mode, TStreamTarget streams)
    : Target(std::move(target)) {
    if (streams == TStreamTarget::WrittenTo && LeadsToAStream(Target)) {
        // Opening a pipe waits for its reader, as the shell's redirection does.
        Stream.Handle = TFileHandle(open(Target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
        if (!Stream.Handle)
            throw EFCreateError(Target, LastErrorText());
        WritesThrough = true;
        return;
    }
    if (HoldsOtherThanAFile(Target))
        throw EFCreateError(Target, "Not a regular file");
    // The directory's rights would let the file be replaced, but not the file's own.
    if (!MayReplace(AT_FDCWD, Target))
        throw EFCreateError(Target, LastErrorText());
    Stream.Handle = OpenUnnamedFile(ExtractFilePath(Target), mode);
    if (Stream.Handle)
        return;
    PendingName = SpareNameBeside(Target);
    Stream.Handle = TFileHandle(open(PendingName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!Stream.Handle)
        throw EFCreateError(Target, LastErrorText());
}

TPendingFile::~TPendingFile() {
    if (!PendingName.empty())
        DeleteFile(PendingName);
}

void TPendingFile::TakeOverPermissions() const {
    struct stat old;
    if (WritesThrough || stat(Target.c_str(), &old) != 0)
        return;
    const int file = Stream.Handle.Get();
    const bool sameGroup = fchown(file, old.st_uid, old.st_gid) == 0 || fchown(file, -1, old.st_gid) == 0;
    // What one group was allowed is not for another.
    const auto groupBits = sameGroup ? old.st_mode & S_IRWXG : (old.st_mode & S_IRWXO) << 3;
    fchmod(file, (old.st_mode & (S_IRWXU | S_IRWXO)) | groupBits);
}

bool TPendingFile::Commit() {
    if (WritesThrough)
        return Stream.Handle.Close();
    // A name that is free can be taken at once; only a rename can take the place of another file.
    if (PendingName.empty() && !GiveName(Target) && !GiveName(SpareNameBeside(Target)))
        return false;
    if (!Stream.Handle.Close())
        return false;
    // Looked at again just before the rename: only in the moment between the two can a pipe or device, or
    // a file that may not be written, take the name.
    if (PendingName != Target && HoldsOtherThanAFile(Target)) {
        errno = EEXIST;
        return false;
    }
    if (PendingName != Target &&
        (!MayReplace(AT_FDCWD, Target) || std::rename(PendingName.c_str(), Target.c_str()) != 0))
        return false;
    PendingName.clear();
    return true;
}

bool TPendingFile::GiveName(const std::string& name) {
    const auto self = OpenFiles + std::to_string(Stream.Handle.Get());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    PendingName = name;
    return true;
}
