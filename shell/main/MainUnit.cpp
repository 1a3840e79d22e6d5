#include "shell/main/MainUnit.h"

#include "platform/Files.h"
#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Help.h"
#include "shell/Forms.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "shell/dialogs/AboutUnit.h"
#include "shell/main/TranslatedPaths.h"

#include <QCloseEvent>

TMainForm::TMainForm()
    : LeftPanel(new TSide("Left")), RightPanel(new TSide("Right")), LeftFMPanel(LeftPanel->FMPanel),
      RightFMPanel(RightPanel->FMPanel), Splitter(Named<QSplitter>("Splitter")),
      CommandEdit(Named<QLineEdit>("CommandEdit")), FontDialog{QFont(FontFamilyOf(DefaultFontName), 8), 602} {
    setObjectName("MainForm");
    QApplication::setWindowIcon(Glyph("quorvel"));
    Arkvane.OnFilePercentDone = ArkvaneFilePercentDone;
    Arkvane.OnTotalPercentDone = ArkvaneTotalPercentDone;
    Language.SetSeparator(";");
    Language.Properties = TranslatedPaths();
    CreateMenus();
    CreateToolBar();
    CreateClientArea();
    FormCreate();
}

void TMainForm::FormCreate() {
    setWindowTitle(ProgramTitle);
    ProgramDir = ProgramDirectory();
    Application().HelpFile = ProgramDir + "quorvel.hlp";
    LoadSettings(*this);
    FormResize();
    LeftFMPanel->setFocus();
    FMPanelEnter(*LeftPanel);
}

void TMainForm::FormShow() {
    ApplyLanguage();
}

void TMainForm::FormClose() {
    SaveSettings(*this);
}

void TMainForm::FormResize() {
    LeftPanel->ShowColumnWidths();
    RightPanel->ShowColumnWidths();
}

void TMainForm::RefreshPanels() {
    for (auto* panel : {LeftFMPanel, RightFMPanel})
        panel->ReadDirectory(panel->Directory);
}

void TMainForm::SetPanelFont(const QFont& font, const std::string& name) {
    LeftFMPanel->SetFont(font, name);
    RightFMPanel->SetFont(font, name);
}

void TMainForm::SetPanelColors(const TPanelColors& colors) {
    LeftFMPanel->SetColors(colors);
    RightFMPanel->SetColors(colors);
}

void TMainForm::mnuHlpContentsClick() {
    ShowHelpContents();
}

void TMainForm::mnuHlpAboutClick() {
    AboutForm->ShowModal();
}

void TMainForm::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        RunGuarded(&TMainForm::FormShow, this);
}

// The window stays open while an operation or a dialog runs, and when the settings cannot be written.
void TMainForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (FrontWindow() != this)
        return;
    RunGuarded([this, event] {
        FormClose();
        event->accept();
    });
}
