// Lists, unpacks and packs zip archives as the file manager does.

#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "tools/Driver.h"
#include "zip/FailureLog.h"

#include <filesystem>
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

void Pack(TArkvane& zip, TArguments arguments) {
    const auto names = TakeArchive(zip, arguments, "lpb");
    if (names.empty())
        throw EUsage();
    for (const auto& name : names)
        zip.FilesList.push_back(std::filesystem::absolute(name).lexically_normal());
    zip.ExactNames = true;
    zip.SetRootDir(GetCurrentDir());
    zip.SetRelativePaths(true);
    zip.ZipAction = TZipAction::zaReplace;
    zip.Zip();
}

void Run(TArguments arguments) {
    const std::string command = arguments.empty() ? "" : arguments[0];
    const auto operation = command == "list"     ? List
                           : command == "unpack" ? Unpack
                           : command == "pack"   ? Pack
                                                 : nullptr;
    if (!operation)
        throw EUsage();

    TArkvane zip;
    const TFailureLog log(zip);
    const TScopeExit report([&log] {
        for (const auto& failure : log.Failures())
            ReportFailure(failure.Name + ": " + failure.Reason);
    });
    operation(zip, arguments.subspan(1));
}

} // namespace

int main(int argc, char** argv) {
    return RunDriver(argc, argv, Usage, Run);
}
