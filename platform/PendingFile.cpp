#include "platform/PendingFile.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <cstdio>
#include <random>

#include <fcntl.h>

std::string SpareNameBeside(const std::string& path) {
    static std::mt19937_64 random{std::random_device()()};
    return ExtractFilePath(path) + ".quorvel-" + std::to_string(random());
}

TPendingFile::TPendingFile(std::string target, std::uint32_t mode)
    : Target(std::move(target)), PendingName(SpareNameBeside(Target)) {
    Stream.Handle = TFileHandle(open(PendingName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!Stream.Handle)
        throw EFCreateError("Cannot create file " + Target + ": " + LastErrorText());
}

TPendingFile::~TPendingFile() {
    if (!PendingName.empty())
        DeleteFile(PendingName);
}

bool TPendingFile::Commit() {
    if (!Stream.Handle.Close() || std::rename(PendingName.c_str(), Target.c_str()) != 0)
        return false;
    PendingName.clear();
    return true;
}
