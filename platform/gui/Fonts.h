// The faces that stand in for the font names that settings files and the viewer use.
#pragma once

#include <QString>

#include <string_view>

constexpr std::string_view DefaultFontName = "MS Sans Serif";
constexpr std::string_view DosFontName = "Terminal";

// Any other name is taken as the name of an installed family.
QString FontFamilyOf(std::string_view name);
