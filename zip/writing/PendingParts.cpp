#include "zip/writing/PendingParts.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/PendingFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

// A set may have more parts than a process may open files by default.
bool RaisedFileLimit() {
    rlimit limit{};
    if (errno != EMFILE || getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return false;
    limit.rlim_cur = limit.rlim_max;
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// These two make only calls that are safe in a child of a process with threads.
bool GiveName(const auto& part) {
    // Nor a pipe or device that has taken the name meanwhile.
    if (HoldsOtherThanAFile(part.Name)) {
        errno = EEXIST;
        return false;
    }
    const char* name = part.Name.c_str();
    if (!part.PendingName.empty())
        return rename(part.PendingName.c_str(), name) == 0;
    const char* file = part.OpenFile.c_str();
    if (linkat(AT_FDCWD, file, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0)
        return true;
    // Only a rename can take the place of another file.
    const char* spare = part.SpareName.c_str();
    if (errno != EEXIST || linkat(AT_FDCWD, file, AT_FDCWD, spare, AT_SYMLINK_FOLLOW) != 0)
        return false;
    if (rename(spare, name) == 0)
        return true;
    const int failure = errno;
    unlink(spare);
    errno = failure;
    return false;
}

// Gives 0, or the errno of the failure, after which no part has its name.
int GiveNames(const auto& parts) {
    std::size_t named = 0;
    while (named < parts.size() && GiveName(*parts[named]))
        ++named;
    if (named == parts.size())
        return 0;
    const int failure = errno;
    while (named-- > 0)
        unlink(parts[named]->Name.c_str());
    return failure;
}

} // namespace

TPendingParts::~TPendingParts() {
    for (const auto& part : Parts)
        if (!part->PendingName.empty())
            DeleteFile(part->PendingName);
}

TFileStream& TPendingParts::Add(const std::string& name) {
    if (HoldsOtherThanAFile(name))
        throw EFCreateError(name, "Not a regular file");
    auto part = std::make_unique<TPart>();
    part->Name = name;
    part->SpareName = SpareNameBeside(name);
    const auto directory = ExtractFilePath(name);
    part->File.Handle = OpenUnnamedFile(directory);
    if (!part->File.Handle && RaisedFileLimit())
        part->File.Handle = OpenUnnamedFile(directory);
    if (part->File.Handle) {
        part->OpenFile = "/proc/self/fd/" + std::to_string(part->File.Handle.Get());
    } else {
        part->PendingName = part->SpareName;
        part->File.Handle =
            TFileHandle(open(part->PendingName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!part->File.Handle)
            throw EFCreateError(name, LastErrorText());
    }
    Parts.push_back(std::move(part));
    return Parts.back()->File;
}

void TPendingParts::Commit(const std::string& soleName) {
    if (Parts.size() == 1)
        Parts[0]->Name = soleName;
    // The names are given by a child of ours, in a process group of its own and deaf to every signal
    // that can be blocked, so that what kills us meanwhile does not stop it halfway.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &before);
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        _exit(GiveNames(Parts));
    }
    int failure = 0;
    if (child < 0) {
        failure = GiveNames(Parts);
    } else {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            continue;
        failure = WIFEXITED(status) ? WEXITSTATUS(status) : EINTR;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (failure != 0)
        throw EFCreateError(Parts.back()->Name, std::strerror(failure));
    for (auto& part : Parts) {
        part->PendingName.clear();
        part->File.Handle.Close();
    }
}

TFileStream UnnamedFile(const std::string& directory, std::string_view prefix) {
    if (auto handle = OpenUnnamedFile(directory))
        return TFileStream(std::move(handle));
    return TFileStream::CreateTemporary(directory, prefix);
}
