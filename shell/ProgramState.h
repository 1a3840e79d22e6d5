// What the windows of the file manager share.
#pragma once

#include "platform/UserInterface.h"
#include "shell/files/Listing.h"

class TFMPanel;

constexpr auto ProgramTitle = "Quorvel v. 1.6 (beta)"; // of the main window and its boxes
constexpr auto ShortTitle = "Quorvel";                 // of the dialogs' boxes

inline std::string ProgramDir; // with a trailing slash
inline std::string LanguageFileName;
inline std::string EditorProgram;
inline std::string ViewerProgram;

// What the last command of the main window acted on. The entry is a copy, so it outlives its panel's list.
inline TFileEntry SelectedItem;
inline TFMPanel* ActivePanel = nullptr;

// The messages that a language file may replace; LoadMessages fills them.
inline std::string MsgNoSelectedFiles, MsgCopyTo, MsgMoveTo, MsgDeleteQuery, MsgCopyWait, MsgMoveWait,
    MsgDeleteWait, MsgAborted, MsgDriveNotFound, MsgViewerNotFound, MsgEditorNotFound;

inline void ShowWarning(const std::string& text, const char* title) {
    User().MessageBox({text, title, TMessageIcon::Exclamation});
}
