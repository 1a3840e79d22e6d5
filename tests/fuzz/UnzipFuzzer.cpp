// Whatever a file holds, listing, extracting and updating it end with entries or with one of the engine's
// errors, and nothing but plain files appears, and only below DestDir.

#include "tests/support/Sandbox.h"
#include "tests/support/ScriptedUser.h"
#include "zip/FailureLog.h"

#include <csignal>
#include <filesystem>
#include <set>

namespace {

// The name that a file being extracted has until it is whole, unless an entry is called so itself.
bool IsLeftOver(const std::filesystem::path& path, const std::set<std::string>& entryNames) {
    const auto name = path.filename().native();
    constexpr std::string_view prefix = ".quorvel-";
    return name.starts_with(prefix) && name.size() > prefix.size() &&
           name.find_first_not_of("0123456789", prefix.size()) == std::string::npos &&
           !entryNames.contains(name);
}

void Attempt(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Exception&) {
    }
}

// Gives the names of the entries, without their paths.
std::set<std::string> Exercise(const std::string& archive, const std::string& destination,
                               TZipSortMode order) {
    const TScriptedUser user;
    const TFileSizeLimit limit(1 << 20); // a small archive may rightly hold a huge file
    TArkvane zip;
    const TFailureLog log(zip);
    zip.SetZipName(archive);
    zip.SetDestDir(destination);
    zip.Password = "secret";
    zip.SortMode = order;
    zip.DoAll = zip.RecreateDirs = true;
    zip.RetainAttributes = false;
    zip.OverwriteMode = TUZOverwriteMode::Always;
    zip.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    // The one file is every disk of a set, but only of a short one: a set of thousands would only
    // multiply the time that one disk takes.
    zip.OnGetNextDisk = [requests = 0](TUnArkvane&, int, std::string& name) mutable {
        constexpr int mostRequests = 16;
        if (++requests > mostRequests)
            name.clear();
    };

    std::set<std::string> names;
    Attempt([&] {
        zip.ReadZip();
        for (int index = 0; index < zip.Count(); ++index) {
            zip.EntryDateTime(index);
            names.insert(zip.EntryName(index));
        }
        zip.UnZip();
    });
    if (order == TZipSortMode::ByNone) // only now and then: it costs far more than the rest
        Attempt([&] { zip.Zip(); });
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::signal(SIGXFSZ, SIG_IGN);
    const TTempDirectory sandbox(DirectoryExists("/dev/shm") ? "/dev/shm" : "");
    WriteFile(sandbox / "a.zip", TextOf({data, size}));
    const auto names = Exercise(sandbox / "a.zip", sandbox / "up/out", static_cast<TZipSortMode>(size % 8));

    for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox.Path)) {
        const auto name = entry.path().native().substr(sandbox.Path.size() + 1) + '/';
        const bool expected = name == "a.zip/" || name == "up/" || name.starts_with("up/out/");
        if (!expected || entry.is_symlink() || IsLeftOver(entry.path(), names))
            std::abort();
    }
    return 0;
}
