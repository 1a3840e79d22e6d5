// The properties that a language file may replace. Language/English.lng has a line for each.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> TranslatedPaths();
