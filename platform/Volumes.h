// The mounted volumes that hold user files: what the program calls drives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TVolume {
    std::string MountPoint;
    std::string Device;

    bool IsDiskette() const { return Device == "/dev/fd0" || Device == "/dev/fd1"; }
};

struct TDiskSpace {
    std::uint64_t Total = 0;
    std::uint64_t Free = 0;
};

// This class asks the system. A test supplies disks by keeping an object of a derived class alive.
class TVolumes {
public:
    TVolumes();
    TVolumes(const TVolumes&) = delete;
    TVolumes& operator=(const TVolumes&) = delete;
    virtual ~TVolumes();

    // Ordered by mount point; "/" is always among them.
    virtual std::vector<TVolume> List() const;
    // Zero for a path that cannot be reached.
    virtual TDiskSpace SpaceOf(const std::string& path) const;

    virtual bool IsRemovable(const TVolume& volume) const;
    // Empty when the volume has none, or does not tell.
    virtual std::string LabelOf(const TVolume& volume) const;
    // False where the file system cannot be labelled while it is mounted, or not by this user.
    virtual bool SetLabel(const TVolume& volume, const std::string& label);

    // The volume that the path lies on; the path need not exist.
    TVolume VolumeOf(const std::string& path) const;

private:
    TVolumes* Previous;
};

// The newest object alive.
TVolumes& Volumes();
