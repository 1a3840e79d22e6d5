#include "shell/main/MainUnit.h"

#include "platform/Files.h"
#include "platform/gui/Application.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Help.h"
#include "shell/FormList.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"
#include "shell/dialogs/AboutUnit.h"
#include "shell/main/TranslatedPaths.h"

#include <QCloseEvent>

namespace {

// Leaves the directory current, which makes the left panel's the right panel's default.
void OpenStoredPath(TFMPanel& panel, const std::string& path) {
    SetCurrentDir(path);
    panel.ReadDirectory(EnterableDirectory(".").value_or("/"));
}

} // namespace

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
    HelpFile = ProgramDir + "quorvel.hlp";
    ApplySettings(ReadSettings());
    FormResize();
    LeftFMPanel->setFocus();
    FMPanelEnter(*LeftPanel);
}

void TMainForm::FormShow() {
    ApplyLanguage();
}

void TMainForm::FormClose() {
    WriteSettings(CurrentSettings());
}

// In the order in which they were always applied: the directories last, so that each is read once, in its
// final order.
void TMainForm::ApplySettings(const TSettings& settings) {
    EditorProgram = settings.Editor;
    ViewerProgram = settings.Viewer;
    LanguageFileName = settings.LanguageFile;
    if (settings.Maximized) {
        resize(600, 400);
        setWindowState(Qt::WindowMaximized);
    } else {
        move(settings.Left, settings.Top);
        resize(settings.Width, settings.Height);
    }
    Splitter->setSizes({settings.LeftWidth, 1});
    SetPanelFont(QFont(FontFamilyOf(settings.FontName), settings.FontSize), settings.FontName);
    SetPanelColors(settings.Colors);
    for (const auto& [panel, stored] :
         {std::pair(LeftFMPanel, &settings.LeftPanel), {RightFMPanel, &settings.RightPanel}}) {
        panel->SetWidths(stored->Widths);
        panel->SortType = stored->SortType;
    }
    OpenStoredPath(*LeftFMPanel, settings.LeftPath);
    OpenStoredPath(*RightFMPanel, settings.RightPath);
}

TSettings TMainForm::CurrentSettings() const {
    const auto panel = [](const TFMPanel& each) { return TPanelSettings{each.Widths(), each.SortType}; };
    return {.Editor = EditorProgram,
            .Viewer = ViewerProgram,
            .LanguageFile = LanguageFileName,
            .LeftPath = LeftFMPanel->Directory,
            .RightPath = RightFMPanel->Directory,
            .Maximized = isMaximized(),
            .Left = x(),
            .Top = y(),
            .Width = width(),
            .Height = height(),
            .LeftWidth = LeftPanel->width(),
            .FontName = LeftFMPanel->FontName(),
            .FontSize = LeftFMPanel->font().pointSize(),
            .Colors = LeftFMPanel->Colors(),
            .LeftPanel = panel(*LeftFMPanel),
            .RightPanel = panel(*RightFMPanel)};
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
    ShowHelpContents(FrontWindow());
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
