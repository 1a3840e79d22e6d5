// The common dialogs. Each that asks for a value gives nothing when the user cancels.
#pragma once

#include "platform/UserInterface.h"

#include <QColor>
#include <QFont>

TAnswer MessageDialog(const TMessage& message);

std::optional<std::string> InputQuery(const std::string& title, const std::string& prompt,
                                      const std::string& proposal);

std::optional<std::string> SelectDirectory(const std::string& start);

std::optional<QColor> SelectColor(const QColor& preset);

struct TFileDialog {
    std::string Title;
    std::string Filter;  // "Description|*.a|Description|*.b"; "*.exe" stands for executable files
    int FilterIndex = 1; // counted from 1
    std::string DefaultExt;
    std::string InitialDir;
    int HelpContext = 0;
    bool Saves = false;    // and asks before an existing file is chosen
    bool MayBeNew = false; // an open dialog that takes a name that no file has yet

    std::optional<std::string> Execute() const;
};

struct TFontDialog {
    QFont Font; // the last choice
    int HelpContext = 0;

    bool Execute();
};
