// The icons of files, and our own drawings.
#pragma once

#include <QIcon>

#include <string>

// The icon theme's for the type that the name suggests; the file is not opened.
QIcon FileIcon(const std::string& path, bool isDirectory);

// The drawing glyphs/NAME.svg among the program's resources.
QIcon Glyph(const QString& name);
