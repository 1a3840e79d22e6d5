// The Options menu and the settings of the two panels.
#include "platform/Files.h"
#include "platform/gui/Strings.h"
#include "shell/FormList.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "shell/dialogs/ColorUnit.h"
#include "shell/dialogs/GeneralSettingsUnit.h"
#include "shell/dialogs/PanelSettingsUnit.h"
#include "shell/main/MainUnit.h"

namespace {

// Schemes are kept beside the program; but an installed program's directory is not its user's to write, and
// there they are kept beside the settings.
std::string SchemeDirectory() {
    if (MayWrite(ProgramDir))
        return ProgramDir;
    ForceDirectories(ConfigDirectory());
    return ConfigDirectory();
}

TFileDialog OpenDialog(const std::string& directory, int filterIndex) {
    return {.Title = "Load color scheme",
            .Filter = "Quorvel palette|*.qvp|Quorvel language file|*.lng",
            .FilterIndex = filterIndex,
            .DefaultExt = "qvp",
            .InitialDir = directory,
            .HelpContext = 6032};
}

TFileDialog SaveDialog(const std::string& directory) {
    return {.Title = "Save color scheme",
            .Filter = "Quorvel palette|*.qvp",
            .DefaultExt = "qvp",
            .InitialDir = directory,
            .HelpContext = 6033,
            .Saves = true};
}

} // namespace

void TMainForm::mnuLftSettingsClick() {
    ShowPanelSettings(*LeftFMPanel);
}

void TMainForm::mnuRghtSettingsClick() {
    ShowPanelSettings(*RightFMPanel);
}

// The headers follow the widths that were set.
void TMainForm::ShowPanelSettings(TFMPanel& panel) {
    if (PanelSettingsForm->ShowFor(panel))
        FormResize();
}

void TMainForm::mnuOptGenSettingsClick() {
    GeneralSettingsForm->ShowModal();
}

void TMainForm::mnuOptFontClick() {
    if (!FontDialog.Execute())
        return;
    SetPanelFont(FontDialog.Font, FromQString(FontDialog.Font.family()));
    RefreshPanels();
    SaveFont(LeftFMPanel->FontName(), LeftFMPanel->font().pointSize());
}

void TMainForm::mnuOptSelColorsClick() {
    ColorForm->ShowModal();
}

void TMainForm::mnuOptLoadSchemeClick() {
    if (const auto scheme = OpenDialog(SchemeDirectory(), 1).Execute()) {
        SetPanelColors(LoadColors(*scheme));
        SaveColors(SettingsFile, LeftFMPanel->Colors());
    }
}

void TMainForm::mnuOptSaveSchemeClick() {
    if (const auto scheme = SaveDialog(SchemeDirectory()).Execute())
        SaveColors(*scheme, LeftFMPanel->Colors());
}

void TMainForm::SelectLanguageClick() {
    if (const auto file = OpenDialog(ProgramDir + "Language/", 2).Execute()) {
        LanguageFileName = *file;
        ApplyLanguage();
    }
}

void TMainForm::ApplyLanguage() {
    Language.LanguageFile = LanguageFileName;
    Language.Translate();
    LoadMessages();
}

void TMainForm::LoadMessages() {
    MsgNoSelectedFiles = Language.GetMessageText("There are no selected files");
    MsgCopyTo = Language.GetMessageText("Copy selected files to:");
    MsgMoveTo = Language.GetMessageText("Move selected files to:");
    MsgDeleteQuery = Language.GetMessageText("Delete selected files?");
    MsgCopyWait = Language.GetMessageText("Copy files...Wait");
    MsgMoveWait = Language.GetMessageText("Move files...Wait");
    MsgDeleteWait = Language.GetMessageText("Delete files...Wait");
    MsgAborted = Language.GetMessageText("Operation aborted");
    MsgDriveNotFound = Language.GetMessageText("Drive not found");
    MsgViewerNotFound = Language.GetMessageText("Viewer not found");
    MsgEditorNotFound = Language.GetMessageText("Editor not found");
}
