// Lists, unpacks and packs zip archives as the file manager does.

#include "platform/Files.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "tools/driver/Driver.h"
#include "zip/FailureLog.h"

#include <iostream>

namespace {

constexpr std::string_view Usage =
    "usage: zipdriver list ARCHIVE\n"
    "       zipdriver unpack [-p PASSWORD] ARCHIVE DIR\n"
    "       zipdriver pack [-l LEVEL] [-p PASSWORD] [-b BLOCKSIZE] ARCHIVE NAME...";

int NumberOf(const std::string& text) {
    const auto number = ParseInteger(text);
    if (!number)
        throw EUsage();
    return *number;
}

// Takes the options of the given letters and the archive's name, and gives the remaining arguments.
TArguments TakeArchive(TArkvane& zip, TArguments arguments, std::string_view letters) {
    for (; arguments.size() >= 2 && arguments[0].starts_with('-'); arguments = arguments.subspan(2)) {
        const auto& option = arguments[0];
        const auto& value = arguments[1];
        if (option.size() != 2 || letters.find(option[1]) == std::string_view::npos)
            throw EUsage();
        if (option == "-p")
            zip.Password = value;
        else if (option == "-l")
            zip.PackLevel = NumberOf(value);
        else
            zip.MultiZipInfo = {.BlockSize = NumberOf(value),
                                .FirstBlockSize = NumberOf(value),
                                .MultiMode = TMultiMode::mmBlocks};
    }
    if (arguments.empty())
        throw EUsage();
    zip.SetZipName(arguments[0]);
    return arguments.subspan(1);
}

void List(TArkvane& zip, TArguments arguments) {
    if (!TakeArchive(zip, arguments, "").empty())
        throw EUsage();
    zip.OpenZip(); // ReadZip would take an incomplete archive for an empty one
    for (int index = 0; index < zip.Count(); ++index)
        std::cout << zip.EntrySize(index) << '\t' << VisibleText(zip.EntryPath(index) + zip.EntryName(index))
                  << '\n';
    if (zip.EntriesMissing())
        throw EIncompleteZip();
}

void Unpack(TArkvane& zip, TArguments arguments) {
    const auto rest = TakeArchive(zip, arguments, "p");
    if (rest.size() != 1)
        throw EUsage();
    zip.SetDestDir(rest[0]);
    zip.DoAll = zip.RecreateDirs = true;
    zip.OverwriteMode = TUZOverwriteMode::Always;
    zip.UnZip();
}

// The names that pack was given. The engine knows each file by its absolute name, but the user is told about
// it by the name that the user gave, or for a file within a given directory, by that name and the rest.
class TGivenNames {
public:
    // Gives the name by which the engine is to know it.
    std::string Add(const std::string& given) {
        // As the system finds it: after a link, ".." is not the directory that holds the link.
        auto absolute = AbsolutePath(given);
        Names.emplace_back(WithoutTrailingSlashes(given), WithoutTrailingSlashes(absolute));
        return absolute;
    }

    std::string AsGiven(const std::string& name) const {
        for (const auto& [given, absolute] : Names) {
            if (name == absolute)
                return given;
            if (name.starts_with(absolute) && name[absolute.size()] == '/')
                return given + name.substr(absolute.size());
        }
        return name;
    }

private:
    // A directory given as "d/" holds "d/f", and the root stays "/".
    static std::string WithoutTrailingSlashes(std::string name) {
        while (name.size() > 1 && name.ends_with('/'))
            name.pop_back();
        return name == "/" ? "" : name;
    }

    std::vector<std::pair<std::string, std::string>> Names;
};

void Pack(TArkvane& zip, TArguments arguments, TGivenNames& given) {
    const auto names = TakeArchive(zip, arguments, "lpb");
    if (names.empty())
        throw EUsage();
    for (const auto& name : names) {
        if (name.empty()) // which the engine would take for the current directory
            throw EUsage();
        zip.FilesList.push_back(given.Add(name));
    }
    zip.ExactNames = true;
    zip.SetRootDir(GetCurrentDir());
    zip.SetRelativePaths(true);
    zip.ZipAction = TZipAction::zaReplace;
    zip.Zip();
}

void Run(TArguments arguments) {
    const std::string command = arguments.empty() ? "" : arguments[0];
    if (command != "list" && command != "unpack" && command != "pack")
        throw EUsage();

    TArkvane zip;
    TGivenNames given;
    const TFailureLog log(zip);
    const TScopeExit report([&log, &given] {
        for (const auto& failure : log.Failures())
            ReportFailure(given.AsGiven(failure.Name) + ": " + failure.Reason);
    });
    const auto rest = arguments.subspan(1);
    if (command == "list")
        List(zip, rest);
    else if (command == "unpack")
        Unpack(zip, rest);
    else
        Pack(zip, rest, given);
}

} // namespace

int main(int argc, char** argv) {
    return RunDriver(argc, argv, Usage, Run);
}
