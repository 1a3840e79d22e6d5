// Asking about files and directories by name, and making, renaming and removing them.
// A function that returns false or nothing leaves the reason in errno.
#pragma once

#include "platform/FileHandle.h"
#include "platform/Times.h"

#include <optional>
#include <string>

enum class TFileKind { File, Directory, Link, Special };

// Equal for all names of one file.
struct TFileId {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;

    auto operator<=>(const TFileId&) const = default;
};

struct TFileInfo {
    TFileKind Kind = TFileKind::Special;
    std::uint32_t Mode = 0; // type and permission bits
    std::uint64_t Size = 0;
    TFileTime WriteTime;
    TFileTime CreationTime; // the write time where the file system keeps no other
    TFileTime ChangeTime;
    TFileId Id;

    bool IsFile() const { return Kind == TFileKind::File; }
    bool IsDirectory() const { return Kind == TFileKind::Directory; }
    bool IsLink() const { return Kind == TFileKind::Link; }
    bool operator==(const TFileInfo&) const = default;
};

// An entry named by one step within an open directory, so that no path is resolved again on the way to it.
struct TPlace {
    int Directory = -1;
    std::string Name;
};

// FileInfo describes what a link points to, LinkInfo the link itself.
std::optional<TFileInfo> FileInfo(const std::string& path);
std::optional<TFileInfo> LinkInfo(const std::string& path);
std::optional<TFileInfo> FileInfo(const TFileHandle& file);
std::optional<TFileInfo> FileInfo(const TFileHandle& directory, const std::string& name);
std::optional<TFileInfo> LinkInfo(const TFileHandle& directory, const std::string& name);
std::optional<TFileInfo> FileInfo(int directory, const std::string& name);
std::optional<TFileInfo> LinkInfo(int directory, const std::string& name);
// What a link holds; nothing, the reason in errno, when it is no link or holds more than a path. An empty
// name reads the link that the handle itself was opened on (O_PATH | O_NOFOLLOW).
std::optional<std::string> LinkContent(const TPlace& link);

bool FileExists(const std::string& path); // anything but a directory
// True when the name holds what a file written in its place must never replace: a pipe, a device, a socket
// or a directory. It allocates nothing, so a child of a process with threads may call it.
bool HoldsOtherThanAFile(const std::string& path);
bool DirectoryExists(const std::string& path);

// Absolute and without links, "." or "..".
std::optional<std::string> RealPath(const std::string& path);

// The absolute name of what the system finds for the path, without "." or ".." steps. A ".." takes away the
// step in front of it, or where that step is a link, leads to the directory that holds what the link points
// to; other links stay in the name. A path with a ".." through which the system finds nothing stays as it
// is, made absolute, so that opening it fails too; so does an empty one.
std::string AbsolutePath(const std::string& path);

// The real path of a directory that could be made the current one.
std::optional<std::string> EnterableDirectory(const std::string& path);

bool CreateNewFile(const std::string& path); // empty; fails when the name is taken
bool MakeDirectory(const std::string& path, std::uint32_t mode = 0777);
bool ForceDirectories(const std::string& path); // with every missing parent
bool RemoveDirectory(const std::string& path);
bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to); // never replaces an existing name
bool RenameFile(const TPlace& from, const TPlace& to);
bool SetFileMode(const std::string& path, std::uint32_t mode);
// By the rights that this process acts with, which for root need not be all.
bool MayWrite(const std::string& path);
// Whether a regular file in this place may be written over: by the rights that this process acts with, or
// because it is this user's own, whose read-only mode is the user's to lift. Anything else may.
bool MayReplace(int directory, const std::string& name);

// While it lives, the owner of a directory has all rights in it, where this user may give them; then the
// directory has its mode again. A kill meanwhile leaves it with them.
class TOwnersRights {
public:
    explicit TOwnersRights(int directory); // any handle of it, also one for a path only
    TOwnersRights(const TOwnersRights&) = delete;
    TOwnersRights& operator=(const TOwnersRights&) = delete;
    ~TOwnersRights();

    // Whether it has rights that it lacked before.
    explicit operator bool() const { return Lifted; }

private:
    TFileHandle Directory;
    std::uint32_t Mode = 0;
    bool Lifted = false;
};

// Waits until the file's name, new or changed, would survive a power cut.
bool FlushDirectoryOf(const std::string& path);

// Empty when the directory has been removed.
std::string GetCurrentDir();
bool SetCurrentDir(const std::string& path);
void ChDir(const std::string& path); // the same, but raises EInOutError

// All with a trailing slash. The configuration directory may not exist yet.
std::string ProgramDirectory();
std::string ConfigDirectory();
std::string TempDirectory();

// What errno says, in words.
std::string LastErrorText();
