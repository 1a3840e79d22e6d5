// Lists, copies, moves and deletes with the file manager's own code.
#include "platform/Exceptions.h"
#include "platform/FileCopy.h"
#include "platform/Text.h"
#include "shell/files/FMOperation.h"
#include "shell/files/Listing.h"
#include "tools/driver/Driver.h"

#include <algorithm>
#include <iostream>

namespace {

constexpr auto Usage = "usage: filedriver list DIR\n"
                       "       filedriver copy SOURCEDIR TARGETDIR NAME...\n"
                       "       filedriver move SOURCEDIR TARGETDIR NAME...\n"
                       "       filedriver delete DIR NAME...\n"
                       "       filedriver rename OLD NEW";

void List(const std::string& path) {
    ChDir(path);
    const auto directory = GetCurrentDir();
    auto listing = ListDirectory(directory);
    SortItems(listing.Entries, TSortType::Name);
    for (const auto& entry : listing.Entries)
        std::cout << VisibleText(entry.Name) << '\n';
    if (!listing.Failure.empty())
        throw EInOutError(listing.Failure);
}

// A panel never hands over a name that reaches above its directory or through a link.
TNames NamesOf(TArguments arguments) {
    for (const auto& argument : arguments)
        if (argument == "." || argument == ".." || argument.find('/') != std::string::npos)
            throw EInOutError("Not the name of an entry: " + argument);
    return {arguments.begin(), arguments.end()};
}

// As the Rename command does, also to another volume.
void Rename(const std::string& from, const std::string& to) {
    if (!MoveFile(from, to))
        throw EInOutError("Could not rename " + VisibleText(from) + ": " + LastErrorText());
}

void Run(TArguments arguments) {
    const auto is = [&](std::string_view command, std::size_t least) {
        return arguments.size() >= least && arguments[0] == command &&
               std::ranges::count(arguments, std::string()) == 0;
    };

    if (is("list", 2) && arguments.size() == 2)
        List(arguments[1]);
    else if (is("copy", 4))
        TFMOperation().CopyFiles(NamesOf(arguments.subspan(3)), arguments[1], arguments[2]);
    else if (is("move", 4))
        TFMOperation().MoveFiles(NamesOf(arguments.subspan(3)), arguments[1], arguments[2]);
    else if (is("delete", 3))
        TFMOperation().DeleteFiles(NamesOf(arguments.subspan(2)), arguments[1]);
    else if (is("rename", 3) && arguments.size() == 3)
        Rename(arguments[1], arguments[2]);
    else
        throw EUsage();
}

} // namespace

int main(int argc, char** argv) {
    return RunDriver(argc, argv, Usage, Run);
}
