// A file that is written beside its target and takes the target's place only when it is whole, so that a
// failure never costs the user the old file. Unless committed, it is removed again.
#pragma once

#include "platform/Streams.h"

class TPendingFile {
public:
    // Raises EFCreateError. The umask applies to the mode.
    explicit TPendingFile(std::string target, std::uint32_t mode = 0666);
    TPendingFile(const TPendingFile&) = delete;
    TPendingFile& operator=(const TPendingFile&) = delete;
    ~TPendingFile();

    // Gives the file the permissions of the target, if there is one, and as far as we may its owner and
    // group.
    void TakeOverPermissions() const;

    // Closes the file and gives it the target's name. A link there is replaced, not followed.
    // A failure leaves its reason in errno.
    [[nodiscard]] bool Commit();

    TFileStream Stream{TFileHandle()};

private:
    bool GiveName(const std::string& name);

    std::string Target;
    std::string PendingName; // empty while the file has no name, and once it is committed
};

// A hidden name in the directory of the path that is most unlikely to be taken.
std::string SpareNameBeside(const std::string& path);
