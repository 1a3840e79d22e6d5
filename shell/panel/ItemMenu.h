// The desktop's context menu of one file or directory.
#pragma once

#include <QPoint>

#include <string>

class QWidget;

// Returns when the menu has closed and the chosen command, if any, has been carried out.
void DisplayContextMenu(const std::string& path, QWidget* owner, QPoint screenPoint);
