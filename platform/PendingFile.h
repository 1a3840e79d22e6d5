// A file that is written beside its target and takes the target's place only when it is whole, so that a
// failure never costs the user the old file. Unless committed, it is removed again. Only a regular file or a
// link is ever replaced: a pipe, a device, a socket or a directory keeps its place, and so does a file that
// this process may not write (MayReplace).
#pragma once

#include "platform/Streams.h"

// What a target that is a pipe or a character device, such as /dev/null or /dev/stdout, is to the file.
enum class TStreamTarget {
    Refused,  // the file cannot be made
    WrittenTo // the bytes go straight to it, for a program whose output the user has sent there
};

class TPendingFile {
public:
    // Raises EFCreateError. The umask applies to the mode.
    explicit TPendingFile(std::string target, std::uint32_t mode = 0666,
                          TStreamTarget streams = TStreamTarget::Refused);
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;
    ~TPendingFile();

    // Gives the file the permissions of the target, if there is one, and as far as we may its owner and
    // group.
    void TakeOverPermissions() const;

    // Closes the file and gives it the target's name. A link there is replaced, not followed; a pipe or a
    // device that has taken the name meanwhile is not (EEXIST). A failure leaves its reason in errno.
    [[nodiscard]] bool Commit();

    TFileStream Stream{TFileHandle()};

private:
    bool GiveName(const std::string& name);

    std::string Target;
    std::string PendingName;    // empty while the file has no name, and once it is committed
    bool WritesThrough = false; // to a pipe or device, so there is nothing to replace
};

// A file in the directory that has no name until one is given to it through /proc/self/fd, so that nothing
// of it is left behind even by a kill; an empty handle where the system or the file system has no such files.
TFileHandle OpenUnnamedFile(const std::string& directory, std::uint32_t mode = 0666);
// The same in an open directory.
TFileHandle OpenUnnamedFile(int directory, std::uint32_t mode = 0666);

// A hidden name in the directory of the path that is most unlikely to be taken.
std::string SpareNameBeside(const std::string& path);
