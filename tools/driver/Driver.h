// The frame of the command-line drivers, which run the programs' own code without a display.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

using TArguments = std::span<const std::string>;

// Thrown by a driver that does not understand its arguments.
struct EUsage {};

// Runs the body with the arguments after the program's name, and gives the exit code: 1 when the body
// threw or reported a failure, else 0. Every question is answered All or Yes; every other message box
// counts as a failure and goes to standard error. Names from an archive or the disk reach the terminal only
// through VisibleText, so that none can send it a command.
int RunDriver(int argc, char** argv, std::string_view usage, const std::function<void(TArguments)>& body);

// One line on standard error, its control characters escaped as the windows show them.
void ReportFailure(std::string_view text);
