#include "platform/Volumes.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include <mntent.h>
#include <sys/statvfs.h>

namespace {

TVolumes* Newest = nullptr;

bool LiesIn(std::string_view path, std::string_view directory) {
    return WithTrailingSlash(path).starts_with(WithTrailingSlash(directory));
}

// Judged by the mount table alone: looking at a dead network mount would hang the program.
bool HoldsUserFiles(const mntent& mount) {
    using namespace std::string_view_literals;
    constexpr std::array systemTypes{"autofs"sv, "binfmt_misc"sv, "cgroup"sv, "cgroup2"sv,    "devpts"sv,
                                     "nsfs"sv,   "devtmpfs"sv,    "proc"sv,   "rpc_pipefs"sv, "sysfs"sv};
    constexpr std::array systemPlaces{"/dev"sv,  "/etc"sv, "/proc"sv,   "/run"sv,
                                      "/snap"sv, "/sys"sv, "/var/lib"sv};

    const std::string_view place = mount.mnt_dir;
    if (std::ranges::count(systemTypes, mount.mnt_type) > 0)
        return false;
    if (LiesIn(place, "/run/media"))
        return true;
    return std::ranges::none_of(systemPlaces, [place](auto system) { return LiesIn(place, system); });
}

} // namespace

TVolumes::TVolumes() : Previous(std::exchange(Newest, this)) {}

TVolumes::~TVolumes() {
    Newest = Previous;
}

std::vector<TVolume> TVolumes::List() const {
    // A later mount hides an earlier one in the same place.
    std::map<std::string, std::string> devices{{"/", ""}};
    const std::unique_ptr<FILE, int (*)(FILE*)> table(setmntent("/proc/self/mounts", "re"), endmntent);
    while (const mntent* mount = table ? getmntent(table.get()) : nullptr)
        if (HoldsUserFiles(*mount))
            devices[mount->mnt_dir] = mount->mnt_fsname;

    std::vector<TVolume> volumes;
    volumes.reserve(devices.size());
    for (const auto& [mountPoint, device] : devices)
        volumes.push_back({mountPoint, device});
    return volumes;
}

TDiskSpace TVolumes::SpaceOf(const std::string& path) const {
    struct statvfs status;
    if (statvfs(path.c_str(), &status) != 0)
        return {};
    return {.Total = status.f_blocks * status.f_frsize, .Free = status.f_bavail * status.f_frsize};
}

TVolume TVolumes::VolumeOf(const std::string& path) const {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    const auto real = std::filesystem::weakly_canonical(absolute, error);

    TVolume innermost{"/"};
    for (auto& volume : List())
        if (LiesIn((error ? absolute : real).native(), volume.MountPoint))
            innermost = std::move(volume);
    return innermost;
}

TVolumes& Volumes() {
    if (Newest)
        return *Newest;
    static TVolumes system;
    return system;
}
