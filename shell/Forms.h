// The windows of the file manager. Each is made once and lives until the program ends.
#pragma once

#include <memory>
#include <vector>

class QWidget;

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

// Owns them all.
class TForms {
public:
    TForms();
    ~TForms();

private:
    template <typename Form, typename... Arguments>
    void CreateForm(Form*& instance, Arguments&... arguments);

    std::vector<std::unique_ptr<QWidget>> Windows;
};
