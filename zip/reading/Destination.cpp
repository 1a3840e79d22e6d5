#include "zip/reading/Destination.h"

#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

bool HasDrive(std::string_view path) {
    return path.size() >= 3 && AsciiLower(path[0]) >= 'a' && AsciiLower(path[0]) <= 'z' &&
           path.substr(1).starts_with(":/");
}

std::string HarmlessPath(std::string_view path) {
    std::string harmless;
    path.remove_prefix(HasDrive(path) ? 2 : 0);
    while (!path.empty()) {
        const auto component = path.substr(0, path.find('/') + 1);
        if (component != "/" && component != "./" && component != "../")
            harmless += component;
        path.remove_prefix(component.size());
    }
    return harmless;
}

} // namespace

std::string BuildDestName(const TTargetRules& rules, const TZipHeaderInfo& entry) {
    auto path = rules.RecreateDirs ? entry.FilePath() : "";
    if (path.starts_with(rules.RootDir))
        path.erase(0, rules.RootDir.size());
    // A file named ".." needs no care: that is a directory, and nothing is created in a directory's place.
    auto name = HarmlessPath(path) + entry.FileName();
    std::ranges::replace(name, '\0', '_'); // the system would see the name end there
    return JoinPath(rules.DestDir, name);
}

TDestination::TDestination(const std::string& destDir) : Root(WithTrailingSlash(destDir)) {
    if (!Root.empty())
        ForceDirectories(Root);
}

bool TDestination::MakeDirectoryOf(const std::string& target) {
    const auto directory = ExtractFilePath(target);
    if (directory == LastMade || directory.empty())
        return true;
    if (!directory.starts_with(Root) || directory.starts_with('/') != Root.starts_with('/'))
        return ForceDirectories(directory); // an event handler has sent the file elsewhere

    for (auto slash = directory.find('/', Root.size()); slash != std::string::npos;
         slash = directory.find('/', slash + 1)) {
        auto step = directory.substr(0, slash);
        if (MakeDirectory(step))
            New.push_back(std::move(step));
        else if (!LinkInfo(step).value_or(TFileInfo()).IsDirectory())
            return false;
    }
    LastMade = directory;
    return true;
}

void TDestination::RemoveNewDirectories() {
    for (; !New.empty(); New.pop_back()) {
        RemoveDirectory(New.back());
        LastMade.clear();
    }
}
