#include "platform/Volumes.h"

#include "platform/Directory.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <linux/fs.h>
#include <mntent.h>
#include <sys/ioctl.h>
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

using TLabel = std::array<char, FSLABEL_MAX + 1>;

bool AskVolume(const TVolume& volume, unsigned long request, TLabel& label) {
    const TFileHandle root(open(volume.MountPoint.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return ioctl(root.Get(), request, label.data()) == 0;
}

// In the names of device links, "\x20" stands for a blank.
std::string Unescaped(std::string name) {
    for (auto mark = name.find("\\x"); mark != std::string::npos; mark = name.find("\\x", mark + 1))
        name.replace(mark, 4, 1,
                     static_cast<char>(ParseInteger('$' + name.substr(mark + 2, 2)).value_or('?')));
    return name;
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

bool TVolumes::IsRemovable(const TVolume& volume) const {
    const auto block = "/sys/class/block/" + ExtractFileName(RealPath(volume.Device).value_or(""));
    const auto says = [](const std::string& path) { return std::ifstream(path).get() == '1'; };
    // A partition lies inside its disk, and only the disk knows.
    return volume.IsDiskette() || says(block + "/removable") || says(block + "/../removable");
}

std::string TVolumes::LabelOf(const TVolume& volume) const {
    if (TLabel label{}; AskVolume(volume, FS_IOC_GETFSLABEL, label))
        return label.data();

    // Not every file system answers that, but the system keeps a link to each device under its label.
    const std::string links = "/dev/disk/by-label/";
    const auto directory = TDirectory::Read(links);
    if (const auto device = RealPath(volume.Device); directory && device)
        for (const auto& link : directory->Entries)
            if (RealPath(links + link.Name) == device)
                return Unescaped(link.Name);
    return "";
}

bool TVolumes::SetLabel(const TVolume& volume, const std::string& label) {
    TLabel buffer{};
    label.copy(buffer.data(), FSLABEL_MAX - 1);
    return AskVolume(volume, FS_IOC_SETFSLABEL, buffer);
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
