// Whatever a file holds, listing, extracting and updating it end with entries or with one of the engine's
// errors, and nothing but plain files appears, and only below DestDir.

#include "tests/support/Sandbox.h"
#include "tests/support/ScriptedUser.h"
#include "zip/FailureLog.h"
#include "zip/reading/Destination.h"

#include <csignal>
#include <filesystem>
#include <set>

namespace {

// A file that no entry is extracted to: one being written that was never given its name, or one that got a
// name other than its target's. Whatever a name looks like, an entry may be called so.
bool IsLeftOver(const std::filesystem::directory_entry& file, const std::set<std::string>& targets) {
    return file.is_regular_file() && !targets.contains(file.path().native());
}

void Attempt(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Exception&) {
    }
}

// Gives the files that the entries are extracted to.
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

    std::set<std::string> targets;
    Attempt([&] {
        zip.ReadZip();
        for (int index = 0; index < zip.Count(); ++index) {
            zip.EntryDateTime(index);
            targets.insert(BuildDestName({.DestDir = zip.DestDir(), .RecreateDirs = true}, zip.Entry(index)));
        }
        zip.UnZip();
    });
    if (order == TZipSortMode::ByNone) // only now and then: it costs far more than the rest
        Attempt([&] { zip.Zip(); });
    return targets;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::signal(SIGXFSZ, SIG_IGN);
    const TTempDirectory sandbox(DirectoryExists("/dev/shm") ? "/dev/shm" : "");
    WriteFile(sandbox / "a.zip", TextOf({data, size}));
    const auto targets = Exercise(sandbox / "a.zip", sandbox / "up/out", static_cast<TZipSortMode>(size % 8));

    for (const auto& entry : std::filesystem::recursive_directory_iterator(sandbox.Path)) {
        const auto name = entry.path().native().substr(sandbox.Path.size() + 1) + '/';
        const bool expected = name == "a.zip/" || name == "up/" || name.starts_with("up/out/");
        if (!expected || entry.is_symlink() || (name.starts_with("up/out/") && IsLeftOver(entry, targets)))
            std::abort();
    }
    return 0;
}
