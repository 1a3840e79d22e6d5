// Copying one file or link, and making sure that copies are on the disk.
#pragma once

#include "platform/Files.h"

#include <optional>
#include <string>

// Whether a copy starts writing its content to the disk at once, for a move that must wait for it anyway.
enum class TWriteBack { Later, Now };

// Keeps the mode and the write time, and copies a link as a link. An existing target (old, as the caller has
// just found it) is replaced only once the new content is whole; with no old one, a name that has been taken
// meanwhile is not. Fails for a pipe, socket or device at either end, for a read-only file at the target or
// one that this process may not write, and when the target is the source under another name or what the
// source points to. Lets messages through while it works.
[[nodiscard]] bool CopyFile(const TPlace& source, const TFileInfo& sourceInfo, const TPlace& target,
                            const std::optional<TFileInfo>& old, TWriteBack writeBack = TWriteBack::Later);

// Renames within one volume, keeping all that the entry is and has. The target is replaced only where
// CopyFile would replace it, and only when there is an old one to replace; a free name that has been taken
// meanwhile is not. False when it is left to a copy.
[[nodiscard]] bool RenameEntry(const TPlace& source, const TFileInfo& sourceInfo, const TPlace& target,
                               const std::optional<TFileInfo>& old);

// Moves a file or link to a name that is free, also to another volume: there it is written whole and on the
// disk before the source is removed, and on any failure the source stays as it was.
[[nodiscard]] bool MoveFile(const std::string& source, const std::string& target);

// Waits until the content of a copy has reached the disk, letting messages through between pieces.
[[nodiscard]] bool WaitForWriteBack(const TPlace& copy);

// Waits until all that was written to the volume of this directory has reached the disk. A handle that
// could not be had stands for every volume.
[[nodiscard]] bool FlushVolume(const TFileHandle& directory);
