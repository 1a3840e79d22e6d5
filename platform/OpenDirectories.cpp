#include "platform/OpenDirectories.h"

#include <algorithm>
#include <cerrno>
#include <deque>

#include <fcntl.h>

namespace {

// Far more than a tree needs between two consecutive entries, and far below what a process may hold open.
constexpr std::size_t MostOpen = 64;

constexpr const char* OpenFiles = "/proc/self/fd/";

std::string_view DirectoryPart(std::string_view name) {
    const auto slash = name.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
}

// The end of the step that starts at or after the given place, which it moves past any slashes.
std::size_t EndOfStep(std::string_view name, std::size_t& start) {
    while (start < name.size() && name[start] == '/')
        ++start;
    return std::min(name.find('/', start), name.size());
}

// The same directory as before, and not another that has taken its name or place since: what it is now.
std::optional<TFileInfo> StillThere(const TFileHandle& handle, TFileId id) {
    auto info = handle ? FileInfo(handle) : std::nullopt;
    if (info && info->Id == id)
        return info;
    if (handle)
        errno = ENOENT;
    return std::nullopt;
}

bool IsStill(const TFileHandle& handle, TFileId id) {
    return StillThere(handle, id).has_value();
}

// The steps of a path, to be taken from the front; an absolute one starts with "/".
void PutStepsInFront(std::deque<std::string>& steps, std::string_view path) {
    for (auto end = path.size(); end > 0;) {
        const auto slash = path.rfind('/', end - 1);
        const auto start = slash == std::string_view::npos ? 0 : slash + 1;
        if (const auto step = path.substr(start, end - start); !step.empty() && step != ".")
            steps.emplace_front(step);
        if (slash == 0)
            steps.emplace_front("/");
        end = slash == std::string_view::npos ? 0 : slash;
    }
}

} // namespace

std::optional<TLinkWay> FollowLink(int directory, const std::string& name, TFileTime since,
                                   const std::function<bool(TFileId, TFileId)>& known) {
    constexpr int longestChain = 40; // as the kernel follows
    const auto before = [since](const TFileInfo& info) { return StampedBefore(info.ChangeTime, since); };
    TFileHandle at(openat(directory, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::deque<std::string> steps{name};
    bool settled = true;
    TFileId holder; // of the last directory reached
    for (int links = 0; !steps.empty();) {
        const auto step = std::move(steps.front());
        steps.pop_front();
        TFileHandle next(step == "/" ? open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)
                                     : openat(at.Get(), step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next)
            return std::nullopt;
        // Both looked at once the step is taken: as long as one of the two has not changed since, the name
        // that joins them, in either direction, is the one it was.
        const auto reached = FileInfo(next);
        const auto left = FileInfo(at);
        if (!reached || !left)
            return std::nullopt;
        if (reached->IsLink()) {
            auto content = ++links <= longestChain ? LinkContent({next.Get(), ""}) : std::nullopt;
            if (!content) {
                errno = links > longestChain ? ELOOP : errno;
                return std::nullopt;
            }
            settled = settled && before(*reached);
            PutStepsInFront(steps, *content);
            continue;
        }
        if (!reached->IsDirectory()) {
            errno = ENOTDIR;
            return std::nullopt;
        }
        settled = settled && (before(*reached) || before(*left) || known(reached->Id, left->Id) ||
                              known(left->Id, reached->Id));
        holder = left->Id;
        at = std::move(next);
    }
    const auto target = FileInfo(at);
    return target ? std::optional<TLinkWay>({*target, holder, settled}) : std::nullopt;
}

std::string PathThrough(int directory, std::string_view name) {
    auto path = OpenFiles + std::to_string(directory);
    return name.empty() ? path : path + '/' + std::string(name);
}

TOpenDirectories::TOpenDirectories(const std::string& root, TSteps steps) : Steps(steps) {
    TFileHandle handle(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    RootError = errno;
    Levels.push_back({0, {}, TFound::Directory, std::move(handle), true});
}

TOpenDirectories::TOpenDirectories(const TFileHandle& root, TSteps steps, std::optional<TFileTime> runStart)
    : Steps(steps), RunStart(runStart) {
    auto handle = root.Duplicate();
    RootError = errno;
    const auto info = FileInfo(handle);
    Levels.push_back({0, info ? info->Id : TFileId(), TFound::Directory, std::move(handle), true});
}

void TOpenDirectories::Know(std::string_view name, TFileId id, TFound found, bool settled) {
    Next =
        TKnown{std::string(name), id, found,
               found == TFound::Directory ? std::nullopt : std::optional(found == TFound::Link && settled)};
}

int TOpenDirectories::Directory(std::string_view name) {
    if (!Levels.front().Handle) {
        errno = RootError;
        return -1;
    }
    // The levels that the name shares with the way that is open, by one comparison of the two, so that an
    // entry deep down costs no more than its name is long.
    const auto same = static_cast<std::size_t>(std::ranges::mismatch(name, Way).in1 - name.begin());
    auto reached = static_cast<std::size_t>(std::ranges::upper_bound(Levels, same, {}, &TLevel::End) -
                                            Levels.begin() - 1);
    if (reached > 0 && Levels[reached].End < name.size() && name[Levels[reached].End] != '/')
        --reached; // the name goes on within the step
    auto start = Levels[reached].End;
    if (!GoUpTo(reached))
        return -1;
    for (auto end = EndOfStep(name, start); start < name.size(); start = end, end = EndOfStep(name, start))
        if (!StepDown(name.substr(0, end), name.substr(start, end - start)))
            return -1;
    return Levels.back().Handle.Get();
}

int TOpenDirectories::Holder(std::string_view name) {
    return Directory(DirectoryPart(name));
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
        Truncate(Levels.size() - 1);
    }
    FirstOpen = std::clamp<std::size_t>(Levels.size() - 1, 1, FirstOpen);
    if (Levels.size() == level + 1)
        return true;

    // Down again from the deepest directory above it that is still open: the root is.
    auto open = level;
    while (!Levels[open].Handle)
        --open;
    std::vector<TKnown> way;
    for (auto step = open + 1; step <= level; ++step)
        way.push_back({NameOf(step), Levels[step].Id, Levels[step].Found, Levels[step].Settled});
    Truncate(open + 1);
    FirstOpen = std::min(FirstOpen, Levels.size());
    return std::ranges::all_of(way, [this](const TKnown& step) { return Push(step.Name, step); });
}

std::string TOpenDirectories::NameOf(std::size_t level) const {
    const auto start = Levels[level - 1].End + (level > 1 ? 1 : 0);
    return Way.substr(start, Levels[level].End - start);
}

void TOpenDirectories::Truncate(std::size_t levels) {
    Levels.resize(levels);
    Way.resize(Levels.back().End);
}

bool TOpenDirectories::StepDown(std::string_view path, std::string_view name) {
    std::optional<TKnown> expected;
    if (Next && Next->Name == path)
        expected = std::exchange(Next, std::nullopt);
    else if (Steps == TSteps::Known) {
        errno = ENOENT; // not a directory that the walk has looked at
        return false;
    }
    return Push(name, expected);
}

bool TOpenDirectories::Push(std::string_view name, const std::optional<TKnown>& expected) {
    if (name == "." || name == "..") {
        errno = ENOENT; // a step that would not lead down
        return false;
    }
    const bool throughLink = expected && expected->Found == TFound::Link;
    const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (throughLink ? 0 : O_NOFOLLOW);
    TFileHandle handle(openat(Levels.back().Handle.Get(), std::string(name).c_str(), flags));
    if (!handle)
        return false;
    bool settled = false;
    if (expected) {
        // Judged on the handle, so that the directory judged is the one entered.
        const auto entered = StillThere(handle, expected->Id);
        if (!entered)
            return false;
        settled = expected->Settled.value_or(Levels.back().Settled && RunStart &&
                                             StampedBefore(entered->ChangeTime, *RunStart));
        // Through a link the level above is not the directory that holds it.
        if (settled && !throughLink)
            KnowHeld(expected->Id, Levels.back().Id);
    }
    Way.append(Levels.size() > 1 ? "/" : "").append(name);
    Levels.push_back({Way.size(), expected ? expected->Id : TFileId(),
                      expected ? expected->Found : TFound::Directory, std::move(handle), settled});
    // The root stays open, and the deepest levels do; those between are opened again when they are needed,
    // and must then prove to be the same.
    while (Levels.size() - FirstOpen > MostOpen) {
        auto& closing = Levels[FirstOpen++];
        if (closing.Id == TFileId())
            closing.Id = FileInfo(closing.Handle).value_or(TFileInfo()).Id;
        closing.Handle = TFileHandle();
    }
    return true;
}
