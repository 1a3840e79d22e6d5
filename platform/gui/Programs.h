// Starting other programs: detached, in the current directory, with an argument vector and never through a
// shell. Each function tells whether the program could be started.
#pragma once

#include <optional>
#include <string>

// As a command, this name stands for the desktop's editor of plain text.
constexpr auto DesktopEditor = "notepad.exe";

// A command that is the path of a file is the program; any other is split into words, double quotes grouping.
// "x.exe" means "x" when there is no such program. The file name is one more argument and never an option.
bool StartProgram(const std::string& command, const std::optional<std::string>& fileName = std::nullopt);

bool OpenWithDefaultApplication(const std::string& path);
bool StartDiskUtility();
