#include "platform/Files.h"

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

TFileKind KindOf(std::uint32_t mode) {
    if (S_ISREG(mode))
        return TFileKind::File;
    if (S_ISDIR(mode))
        return TFileKind::Directory;
    return S_ISLNK(mode) ? TFileKind::Link : TFileKind::Special;
}

std::optional<TFileInfo> InfoAt(int directory, const char* name, int flags) {
    struct statx status;
    if (statx(directory, name, flags | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;
    const auto time = [](statx_timestamp stamp) { return TFileTime{stamp.tv_sec, stamp.tv_nsec}; };
    return TFileInfo{
        .Kind = KindOf(status.stx_mode),
        .Mode = status.stx_mode,
        .Size = status.stx_size,
        .WriteTime = time(status.stx_mtime),
        .CreationTime = time(status.stx_mask & STATX_BTIME ? status.stx_btime : status.stx_mtime),
        .ChangeTime = time(status.stx_ctime),
        .Id = {makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino},
    };
}

std::optional<std::string> AdoptText(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> owner(text, std::free);
    return text ? std::optional<std::string>(text) : std::nullopt;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string HomeDirectory() {
    if (auto home = Environment("HOME"); !home.empty())
        return home;
    const passwd* account = getpwuid(getuid());
    return account ? account->pw_dir : "/";
}

} // namespace

std::optional<TFileInfo> FileInfo(const std::string& path) {
    return InfoAt(AT_FDCWD, path.c_str(), 0);
}

std::optional<TFileInfo> LinkInfo(const std::string& path) {
    return InfoAt(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW);
}

std::optional<TFileInfo> FileInfo(const TFileHandle& file) {
    return InfoAt(file.Get(), "", AT_EMPTY_PATH);
}

std::optional<TFileInfo> FileInfo(const TFileHandle& directory, const std::string& name) {
    return FileInfo(directory.Get(), name);
}

std::optional<TFileInfo> FileInfo(int directory, const std::string& name) {
    return InfoAt(directory, name.c_str(), 0);
}

std::optional<TFileInfo> LinkInfo(const TFileHandle& directory, const std::string& name) {
    return LinkInfo(directory.Get(), name);
}

std::optional<TFileInfo> LinkInfo(int directory, const std::string& name) {
    return InfoAt(directory, name.c_str(), AT_SYMLINK_NOFOLLOW);
}

std::optional<std::string> LinkContent(const TPlace& link) {
    std::string content(PATH_MAX, '\0');
    const auto length = readlinkat(link.Directory, link.Name.c_str(), content.data(), content.size());
    if (length < 0)
        return std::nullopt;
    if (length == 0 || static_cast<std::size_t>(length) >= content.size()) {
        errno = length == 0 ? ENOENT : ENAMETOOLONG;
        return std::nullopt;
    }
    content.resize(static_cast<std::size_t>(length));
    return content;
}

bool FileExists(const std::string& path) {
    const auto info = FileInfo(path);
    return info && !info->IsDirectory();
}

bool HoldsOtherThanAFile(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode);
}

bool DirectoryExists(const std::string& path) {
    const auto info = FileInfo(path);
    return info && info->IsDirectory();
}

std::optional<std::string> RealPath(const std::string& path) {
    return AdoptText(realpath(path.c_str(), nullptr));
}

namespace {

// Where ".." leads from the directory: from a link, to what holds the directory that it points to.
std::optional<std::string> ParentAsFound(const std::filesystem::path& directory) {
    if (LinkInfo(directory.string()).value_or(TFileInfo()).IsLink())
        return RealPath(directory / "..");
    if (!FileInfo(directory / ".."))
        return std::nullopt;
    return directory.parent_path().string();
}

} // namespace

std::string AbsolutePath(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto absolute = fs::absolute(path, error);
    if (error)
        return path;
    fs::path found = "/";
    for (const auto& step : absolute.relative_path()) {
        if (step == "..") {
            const auto parent = ParentAsFound(found);
            if (!parent)
                return absolute.string();
            found = *parent;
        } else if (!step.empty() && step != ".") {
            found /= step;
        }
    }
    // A trailing slash has a meaning of its own: a link to a directory named so is the directory.
    if (found != "/" && absolute.lexically_normal().string().ends_with('/'))
        found += '/';
    return found.string();
}

std::optional<std::string> EnterableDirectory(const std::string& path) {
    // Looking up "." in a directory takes the same right as entering it.
    return !path.empty() && FileInfo(JoinPath(path, ".")) ? RealPath(path) : std::nullopt;
}

bool CreateNewFile(const std::string& path) {
    TFileHandle file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    return file && file.Close();
}

bool MakeDirectory(const std::string& path, std::uint32_t mode) {
    return mkdir(path.c_str(), mode) == 0;
}

bool ForceDirectories(const std::string& path) {
    if (MakeDirectory(path))
        return true;
    if (errno == ENOENT) {
        for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
            MakeDirectory(path.substr(0, slash));
        MakeDirectory(path);
    }
    return DirectoryExists(path);
}

bool RemoveDirectory(const std::string& path) {
    return rmdir(path.c_str()) == 0;
}

bool DeleteFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return RenameFile({AT_FDCWD, from}, {AT_FDCWD, to});
}

bool RenameFile(const TPlace& from, const TPlace& to) {
    const auto rename = [&](unsigned flags) {
        return renameat2(from.Directory, from.Name.c_str(), to.Directory, to.Name.c_str(), flags) == 0;
    };
    // Some network file systems cannot make the promise; there we can only look first.
    return rename(RENAME_NOREPLACE) || (errno == EINVAL && !LinkInfo(to.Directory, to.Name) && rename(0));
}

bool FlushDirectoryOf(const std::string& path) {
    const TFileHandle directory(open((ExtractFilePath(path) + '.').c_str(), O_RDONLY | O_CLOEXEC));
    // A directory that we may write to but not read, or whose file system has no such call, is as safe as
    // we can make it.
    return !directory || fsync(directory.Get()) == 0 || errno == EINVAL;
}

bool SetFileMode(const std::string& path, std::uint32_t mode) {
    return chmod(path.c_str(), mode & ALLPERMS) == 0;
}

bool MayWrite(const std::string& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool MayReplace(int directory, const std::string& name) {
    struct stat status;
    if (fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid == geteuid() || faccessat(directory, name.c_str(), W_OK, AT_EACCESS) == 0)
        return true;
    errno = EACCES;
    return false;
}

TOwnersRights::TOwnersRights(int directory)
    : Directory(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    const auto info = FileInfo(Directory);
    if (!info || (info->Mode & S_IRWXU) == S_IRWXU)
        return;
    Mode = info->Mode & ALLPERMS;
    Lifted = fchmod(Directory.Get(), Mode | S_IRWXU) == 0;
}

TOwnersRights::~TOwnersRights() {
    if (Lifted)
        fchmod(Directory.Get(), Mode);
}

std::string GetCurrentDir() {
    return AdoptText(getcwd(nullptr, 0)).value_or("");
}

bool SetCurrentDir(const std::string& path) {
    return chdir(path.c_str()) == 0;
}

void ChDir(const std::string& path) {
    if (SetCurrentDir(path))
        return;
    const auto reason = LastErrorText();
    throw EInOutError("Cannot enter directory " + VisibleText(path) + ": " + reason);
}

std::string ProgramDirectory() {
    return ExtractFilePath(RealPath("/proc/self/exe").value_or("./"));
}

std::string ConfigDirectory() {
    const auto base = Environment("XDG_CONFIG_HOME");
    return JoinPath(base.starts_with('/') ? base : JoinPath(HomeDirectory(), ".config"), "quorvel/");
}

std::string TempDirectory() {
    const auto directory = Environment("TMPDIR");
    return WithTrailingSlash(directory.empty() ? "/tmp" : directory);
}

std::string LastErrorText() {
    return std::strerror(errno);
}
