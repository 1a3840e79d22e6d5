// Taking paths apart and joining them. These work on the text alone and never look at the disk.
#pragma once

#include <string>
#include <string_view>

// For "/a/b.tar.gz":
std::string ExtractFileName(std::string_view path); // "b.tar.gz"
std::string ExtractFilePath(std::string_view path); // "/a/", and empty for a bare name
std::string ExtractFileDir(std::string_view path);  // "/a"; the root stays "/"
std::string ExtractFileExt(std::string_view path);  // ".gz"

std::string ChangeFileExt(std::string_view path, std::string_view extension);

// An empty directory is the current one, not the root: it stays empty and adds nothing to a name.
std::string WithTrailingSlash(std::string_view directory);
std::string JoinPath(std::string_view directory, std::string_view name);
