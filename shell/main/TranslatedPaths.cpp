#include "shell/main/TranslatedPaths.h"

std::vector<std::string> TranslatedPaths() {
    std::vector<std::string> paths;
    // An empty name stands for the form itself.
    const auto add = [&paths](const char* form, const char* property,
                              std::initializer_list<std::string> names) {
        for (const auto& name : names)
            paths.push_back(form + (name.empty() ? "." : '.' + name + '.') + property);
    };

    add("MainForm", "Caption", {"mnuLftPanel", "mnuLftChDrive", "mnuLftSettings"});
    add("MainForm", "Caption",
        {"mnuFiles", "mnuFileNew", "mnuFileDelete", "mnuFileView", "mnuFileEdit", "mnuFileCopy",
         "mnuFileMove", "mnuFileRename", "mnuFilePack", "mnuFileUnpack", "mnuFileExit"});
    add("MainForm", "Caption",
        {"mnuCommands", "mnuCmndMkDir", "mnuCmndFindFile", "mnuCmndFrmtDiskette", "mnuCmndDirSize"});
    add("MainForm", "Caption",
        {"mnuOptions", "mnuOptGenSettings", "mnuOptFont", "mnuOptColors", "mnuOptSelColors",
         "mnuOptLoadScheme", "mnuOptSaveScheme"});
    add("MainForm", "Caption", {"mnuRghtPanel", "mnuRghtChDrive", "mnuRghtSettings"});
    add("MainForm", "Caption", {"mnuHelp", "mnuHlpContents", "mnuHlpAbout"});
    add("MainForm", "Hint",
        {"NewFileButton", "DeleteFileButton", "ViewFileButton", "EditFileButton", "CopyFileButton",
         "MoveFileButton", "RenameFileButton", "PackFileButton", "UnpackFileButton", "MakeDirButton",
         "FindFileButton"});
    add("NewFileForm", "Caption", {"", "Label1", "OkButton", "CancelButton", "HelpButton"});
    add("RenameFileForm", "Caption", {"", "Label1", "Label2", "OkButton", "CancelButton", "HelpButton"});
    add("PackForm", "Caption", {"", "Label1", "Label2", "OptionsGroup"});
    add("PackForm", "Items", {"OptionsGroup"});
    add("PackForm", "Caption", {"PackButton", "CancelButton", "HelpButton"});
    add("ZipPanel", "Caption", {"", "FileMenu", "ExtractSelectedFiles", "ExtractFiles", "CloseZIP"});
    add("ZipPanel", "Hint", {"ExtrSelButton", "ExtrAllButton"});
    add("PanelSettingsForm", "Caption",
        {"", "WidthGroupBox", "Label1", "Label2", "Label3", "Label4", "Label5", "SortGroup"});
    add("PanelSettingsForm", "Items", {"SortGroup"});
    add("PanelSettingsForm", "Caption", {"OkButton", "CancelButton", "HelpButton"});
    add("NewDirectoryForm", "Caption", {"", "Label1", "OkButton", "CancelButton", "HelpButton"});
    add("FindFileForm", "Caption",
        {"", "Label1", "Label2", "Label3", "StartButton", "CloseButton", "HelpButton", "GoToButton"});
    add("GeneralSettingsForm", "Caption",
        {"", "Label1", "Label2", "BrowseEditor", "BrowseViewer", "DefEditButton", "DefViewButton", "OkButton",
         "CancelButton", "HelpButton"});
    add("ColorForm", "Caption",
        {"", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "ChangeBack", "ChangeCursor",
         "ChangeFile", "ChangeSel", "ChangeCurr", "ChangeCurSel", "OkButton", "CancelButton", "HelpButton"});
    add("AboutForm", "Caption", {"", "Label1", "OkButton"});
    add("OperationForm", "Caption", {"CancelButton"});
    return paths;
}
