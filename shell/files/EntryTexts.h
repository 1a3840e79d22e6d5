// What a panel's columns and bars say.
#pragma once

#include "platform/Volumes.h"
#include "shell/files/Listing.h"

#include <array>

constexpr int ColumnCount = 5;

// Name, extension, size, date and time.
std::array<std::string, ColumnCount> ColumnTexts(const TFileEntry& entry);

std::string FileBarText(const TFileEntry& entry);
std::string SizeText(const std::string& name, std::uint64_t size);
std::string FreeSpaceText(TDiskSpace space);
