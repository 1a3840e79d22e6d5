// Copying one file or link, and making sure that copies are on the disk.
#pragma once

#include "platform/Files.h"

#include <optional>
#include <string>

// Keeps the mode and the write time, and copies a link as a link. An existing target is replaced only once
// the new content is whole. Fails for a pipe, socket or device at either end, and when the target is the
// source under another name or what the source points to. Lets messages through while it works. The caller
// has just looked at both names (LinkInfo), which a copy of many small files would feel twice.
[[nodiscard]] bool CopyFile(const std::string& source, const TFileInfo& sourceInfo, const std::string& target,
                            const std::optional<TFileInfo>& old);

// Waits until all that was written to the volume of this directory has reached the disk.
[[nodiscard]] bool FlushVolume(const std::string& directory);
