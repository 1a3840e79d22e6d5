// The window that tells a file's type, place, size, time, owner and permissions.
#pragma once

#include <string>

void ShowFileProperties(const std::string& path);
