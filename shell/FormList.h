// The windows of the file manager, one pointer to each, which TForms (shell/Forms.h) makes and owns.
#pragma once

inline class TMainForm* MainForm = nullptr;
inline class TInfoForm* InfoForm = nullptr;
inline class TNewFileForm* NewFileForm = nullptr;
inline class TOperationForm* OperationForm = nullptr;
inline class TRenameFileForm* RenameFileForm = nullptr;
inline class TPackForm* PackForm = nullptr;
inline class TNewDirectoryForm* NewDirectoryForm = nullptr;
inline class TFindFileForm* FindFileForm = nullptr;
inline class TGeneralSettingsForm* GeneralSettingsForm = nullptr;
inline class TColorForm* ColorForm = nullptr;
inline class TPanelSettingsForm* PanelSettingsForm = nullptr;
inline class TAboutForm* AboutForm = nullptr;
inline class TZIPpanel* ZIPpanel = nullptr;
