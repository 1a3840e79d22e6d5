// Finding the files below a directory whose names match a mask.
#pragma once

#include "platform/Times.h"

#include <functional>
#include <string>
#include <vector>

struct TFoundFile {
    std::string Path;
    std::uint64_t Size = 0;
    TFileTime WriteTime;
};

// In the mask "*" is any run of characters and "?" one character, and case is ignored. A name needs no
// extension to match a final ".*", and must have none to match a final ".".
// A directory's files come before those of its subdirectories. Links to directories and subdirectories that
// cannot be entered are passed over. onWorking is called very often.
std::vector<TFoundFile> SearchFiles(const std::string& mask, const std::string& directory,
                                    const std::function<void()>& onWorking);
