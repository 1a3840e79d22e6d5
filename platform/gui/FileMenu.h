// What the desktop offers to do with one file or directory.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TFileMenuItem {
    std::string Caption; // plain text; empty for a separator
    std::string Verb;
    std::string HelpText;
    std::function<void()> Invoke; // none for a submenu
    std::vector<TFileMenuItem> Submenu;
};

// The path is absolute. One that ends in ".." means that directory, which is not offered to the trash.
// Empty when there is no such file.
std::vector<TFileMenuItem> FileMenuOf(const std::string& path);
