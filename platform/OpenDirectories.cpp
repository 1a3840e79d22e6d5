#include "platform/OpenDirectories.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include <fcntl.h>

namespace {

// Far more than a tree needs between two consecutive entries, and far below what a process may hold open.
constexpr std::size_t MostOpen = 64;

constexpr const char* OpenFiles = "/proc/self/fd/";

std::string_view DirectoryPart(std::string_view name) {
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
}

std::vector<std::string_view> StepsOf(std::string_view name) {
    std::vector<std::string_view> steps;
    while (!name.empty()) {
        const auto slash = std::min(name.find('/'), name.size());
        if (slash > 0)
            steps.push_back(name.substr(0, slash));
        name.remove_prefix(std::min(slash + 1, name.size()));
    }
    return steps;
}

// The same directory as before, and not another that has taken its name or place since.
bool IsStill(const TFileHandle& handle, TFileId id) {
    const auto info = handle ? FileInfo(handle) : std::nullopt;
    if (info && info->Id == id)
        return true;
    if (handle)
        errno = ENOENT;
    return false;
}

} // namespace

std::string PathThrough(int directory, std::string_view name) {
    auto path = OpenFiles + std::to_string(directory);
    return name.empty() ? path : path + '/' + std::string(name);
}

TOpenDirectories::TOpenDirectories(const std::string& root, bool followLinks)
    : Root(root), FollowLinks(followLinks) {
    TFileHandle handle(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    RootError = errno;
    Levels.push_back({"", {}, std::move(handle)});
}

int TOpenDirectories::Directory(std::string_view name) {
    if (!Levels.front().Handle) {
        errno = RootError;
        return -1;
    }
    const auto steps = StepsOf(name);
    std::size_t reached = 0;
    while (reached < steps.size() && reached + 1 < Levels.size() &&
           Levels[reached + 1].Name == steps[reached])
        ++reached;
    if (!GoUpTo(reached))
        return -1;
    for (auto step = steps.begin() + static_cast<std::ptrdiff_t>(reached); step != steps.end(); ++step)
        if (!Push(*step, std::nullopt))
            return -1;
    return Levels.back().Handle.Get();
}

int TOpenDirectories::Holder(std::string_view name) {
    return Directory(DirectoryPart(name));
}

std::string TOpenDirectories::PathOf(std::string_view name) {
    // A path through a handle costs the kernel a look into /proc, which a copy of many small files feels.
    if (auto path = JoinPath(Root, name); path.size() < PATH_MAX)
        return path;
    const int directory = Holder(name);
    return directory < 0 ? std::string() : PathThrough(directory, name.substr(name.rfind('/') + 1));
}

// Leaves the given level the deepest, and open.
bool TOpenDirectories::GoUpTo(std::size_t level) {
    // Going up through ".." is safe only as long as each parent proves to be the one we came down through,
    // which a link on the way down defeats.
    const bool upIsShorter = Levels.size() - 1 - level <= level;
    while (Levels.size() > level + 1 && (Levels[Levels.size() - 2].Handle || upIsShorter)) {
        auto& above = Levels[Levels.size() - 2];
        if (!above.Handle) {
            TFileHandle parent(openat(Levels.back().Handle.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!IsStill(parent, above.Id))
                break;
            above.Handle = std::move(parent);
        }
        Levels.pop_back();
    }
    FirstOpen = std::clamp<std::size_t>(Levels.size() - 1, 1, FirstOpen);
    if (Levels.size() == level + 1)
        return true;

    // Down again from the deepest directory above it that is still open: the root is.
    auto open = level;
    while (!Levels[open].Handle)
        --open;
    std::vector<std::pair<std::string, TFileId>> way;
    for (auto step = open + 1; step <= level; ++step)
        way.emplace_back(std::move(Levels[step].Name), Levels[step].Id);
    Levels.resize(open + 1);
    FirstOpen = std::min(FirstOpen, Levels.size());
    for (const auto& [name, id] : way)
        if (!Push(name, id))
            return false;
    return true;
}

bool TOpenDirectories::Push(std::string_view name, std::optional<TFileId> expected) {
    if (name == "." || name == "..") {
        errno = ENOENT; // a step that would not lead down
        return false;
    }
    const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (FollowLinks ? 0 : O_NOFOLLOW);
    TFileHandle handle(openat(Levels.back().Handle.Get(), std::string(name).c_str(), flags));
    if (!handle || (expected && !IsStill(handle, *expected)))
        return false;
    Levels.push_back({std::string(name), {}, std::move(handle)});
    // The root stays open, and the deepest levels do; those between are opened again when they are needed,
    // and must then prove to be the same.
    while (Levels.size() - FirstOpen > MostOpen) {
        auto& closing = Levels[FirstOpen++];
        closing.Id = FileInfo(closing.Handle).value_or(TFileInfo()).Id;
        closing.Handle = TFileHandle();
    }
    return true;
}
