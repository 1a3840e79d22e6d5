// A file's attributes as archives keep them: the DOS bits in the low byte, the POSIX mode in the upper half.
#pragma once

#include "platform/Files.h"

constexpr std::uint32_t faReadOnly = 1, faHidden = 2, faDirectory = 16, faArchive = 32;

bool IsReadOnly(const TFileInfo& info);
std::uint32_t FileAttributes(const std::string& path, const TFileInfo& info);

// The permissions to create a file with; never set-id or sticky bits.
std::uint32_t PermissionsOf(std::uint32_t attributes);

// The bit stays clear for as long as the file has the size and write time of the info.
void ClearArchiveBit(const std::string& path, const TFileInfo& info);
