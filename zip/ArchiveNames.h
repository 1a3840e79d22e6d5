// The names of the files that belong to an archive besides its own.
#pragma once

#include <string>

// Part 1 of "backup.zip" is "backup.001".
std::string BlockPartName(const std::string& zipName, int part);
std::string ZipConfigFileName(const std::string& zipName);
