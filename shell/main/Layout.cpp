// The main window's controls, and the handlers that they lead to.
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "shell/main/MainUnit.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

void TMainForm::CreateMenus() {
    menuBar()->setObjectName("MainMenu");

    auto* menu = AddMenu(menuBar(), "mnuLftPanel", "Left Panel");
    AddMenuItem(menu, "mnuLftChDrive", "Change drive", "Alt+F1", this, &TMainForm::mnuLftChDriveClick);
    AddMenuItem(menu, "mnuLftSettings", "Settings...", "", this, &TMainForm::mnuLftSettingsClick);

    CreateFilesMenu();

    menu = AddMenu(menuBar(), "mnuCommands", "Commands");
    AddMenuItem(menu, "mnuCmndMkDir", "Make directory", "F7", this, &TMainForm::mnuCmndMkDirClick);
    AddMenuItem(menu, "mnuCmndFindFile", "Find file", "Alt+F7", this, &TMainForm::mnuCmndFindFileClick);
    AddMenuItem(menu, "mnuCmndFrmtDiskette", "Format diskette", "", this,
                &TMainForm::mnuCmndFrmtDisketteClick);
    AddMenuItem(menu, "mnuCmndDirSize", "Calculate directory size", "Ctrl+G", this,
                &TMainForm::mnuCmndDirSizeClick);

    CreateOptionsMenu();

    menu = AddMenu(menuBar(), "mnuRghtPanel", "RightPanel");
    AddMenuItem(menu, "mnuRghtChDrive", "Change drive", "Alt+F2", this, &TMainForm::mnuRghtChDriveClick);
    AddMenuItem(menu, "mnuRghtSettings", "Settings...", "", this, &TMainForm::mnuRghtSettingsClick);

    menu = AddMenu(menuBar(), "mnuHelp", "Help");
    AddMenuItem(menu, "mnuHlpContents", "Contents", "F1", this, &TMainForm::mnuHlpContentsClick);
    AddSeparator(menu, "N1");
    AddMenuItem(menu, "mnuHlpAbout", "About", "", this, &TMainForm::mnuHlpAboutClick);

    auto* popup = Named<QMenu>("DiskPopupMenu", this);
    AddMenuItem(popup, "MenuFind", "Find files", "", this, &TMainForm::mnuCmndFindFileClick);
    for (auto* bar : {LeftPanel->DirectoryPanel, RightPanel->DirectoryPanel}) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, popup,
                [popup, bar](QPoint point) { popup->popup(bar->mapToGlobal(point)); });
    }
}

void TMainForm::CreateFilesMenu() {
    auto* menu = AddMenu(menuBar(), "mnuFiles", "Files");
    AddMenuItem(menu, "mnuFileNew", "New", "Shift+F4", this, &TMainForm::mnuFileNewClick);
    AddMenuItem(menu, "mnuFileDelete", "Delete", "Del", this, &TMainForm::mnuFileDeleteClick);
    AddMenuItem(menu, "mnuFileView", "View", "F3", this, &TMainForm::mnuFileViewClick);
    AddMenuItem(menu, "mnuFileEdit", "Edit ", "F4", this, &TMainForm::mnuFileEditClick);
    AddMenuItem(menu, "mnuFileCopy", "Copy", "F5", this, &TMainForm::mnuFileCopyClick);
    AddMenuItem(menu, "mnuFileMove", "Move", "F6", this, &TMainForm::mnuFileMoveClick);
    AddMenuItem(menu, "mnuFileRename", "Rename", "Shift+F6", this, &TMainForm::mnuFileRenameClick);
    AddSeparator(menu, "N3");
    AddMenuItem(menu, "mnuFilePack", "Pack to .ZIP", "Alt+F5", this, &TMainForm::mnuFilePackClick);
    AddMenuItem(menu, "mnuFileUnpack", "Unpack from .ZIP", "Alt+F9", this, &TMainForm::mnuFileUnpackClick);
    AddSeparator(menu, "N4");
    AddMenuItem(menu, "mnuFileExit", "Exit", "", this, &TMainForm::mnuFileExitClick);
}

void TMainForm::CreateOptionsMenu() {
    auto* menu = AddMenu(menuBar(), "mnuOptions", "Options");
    AddMenuItem(menu, "mnuOptGenSettings", "General settings...", "", this,
                &TMainForm::mnuOptGenSettingsClick);
    AddMenuItem(menu, "mnuOptFont", "Font...", "", this, &TMainForm::mnuOptFontClick);
    auto* colors = AddMenu(menu, "mnuOptColors", "Color");
    AddMenuItem(colors, "mnuOptSelColors", "Select colors", "", this, &TMainForm::mnuOptSelColorsClick);
    AddSeparator(colors, "N2");
    AddMenuItem(colors, "mnuOptLoadScheme", "Load color scheme", "", this, &TMainForm::mnuOptLoadSchemeClick);
    AddMenuItem(colors, "mnuOptSaveScheme", "Save color scheme as...", "", this,
                &TMainForm::mnuOptSaveSchemeClick);
    AddMenuItem(menu, "SelectLanguage", "Select language", "", this, &TMainForm::SelectLanguageClick);
}

void TMainForm::CreateToolBar() {
    auto* bar = Named<QToolBar>("MainToolBar");
    bar->setMovable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    menuBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(bar);

    const auto add = [&](const char* name, const char* glyph, const char* hint,
                         void (TMainForm::*handler)()) {
        bar->addWidget(NewSpeedButton(name, Glyph(glyph), hint, this, handler));
    };
    add("NewFileButton", "new-file", "New file (Shift+F4)", &TMainForm::mnuFileNewClick);
    add("DeleteFileButton", "delete", "Delete file (Del)", &TMainForm::mnuFileDeleteClick);
    add("ViewFileButton", "view", "View file (F3)", &TMainForm::mnuFileViewClick);
    add("EditFileButton", "edit", "Edit file (F4)", &TMainForm::mnuFileEditClick);
    add("CopyFileButton", "copy", "Copy file (F5)", &TMainForm::mnuFileCopyClick);
    add("MoveFileButton", "move", "Move file (F6)", &TMainForm::mnuFileMoveClick);
    add("RenameFileButton", "rename", "Rename file (Shift+F6)", &TMainForm::mnuFileRenameClick);
    bar->addSeparator()->setObjectName("ToolButton1");
    add("PackFileButton", "pack", "Pack to .ZIP (Alt+F5)", &TMainForm::mnuFilePackClick);
    add("UnpackFileButton", "unpack", "Unpack from .ZIP (Alt+F9)", &TMainForm::mnuFileUnpackClick);
    bar->addSeparator()->setObjectName("ToolButton2");
    add("MakeDirButton", "new-directory", "Make directory (F7)", &TMainForm::mnuCmndMkDirClick);
    add("FindFileButton", "find", "Find files (Alt+F7)", &TMainForm::mnuCmndFindFileClick);
}

void TMainForm::CreateClientArea() {
    for (auto* side : {LeftPanel, RightPanel}) {
        Splitter->addWidget(side);
        ConnectSide(*side);
    }
    Splitter->setHandleWidth(3);
    Splitter->setChildrenCollapsible(false);
    Splitter->setStretchFactor(1, 1);

    CommandEdit->setFocusPolicy(Qt::ClickFocus);
    Connect(CommandEdit, &QLineEdit::returnPressed, this, &TMainForm::CommandEditKeyDown);
    auto* commandPanel = Named<QWidget>("CommandPanel");
    auto* row = new QHBoxLayout(commandPanel);
    row->setContentsMargins(3, 3, 3, 0);
    row->addWidget(CommandEdit);

    setCentralWidget(new QWidget);
    auto* column = new QVBoxLayout(centralWidget());
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(Splitter, 1);
    column->addWidget(commandPanel);
    statusBar()->setObjectName("MainStatusBar");
}

void TMainForm::ConnectSide(TSide& side) {
    auto& panel = *side.FMPanel;
    panel.OnEnter = [this, &side] { FMPanelEnter(side); };
    panel.OnDirectoryRead = [this, &side] { FMPanelDirectoryRead(side); };
    panel.OnKeyDown = [this, &panel](int key) { FMPanelKeyPress(panel, key); };
    panel.OnDblClick = [this, &panel] { FMPanelDblClick(panel); };
    panel.OnStartDrag = [this, &panel] { FMPanelStartDrag(panel); };
    panel.OnDragOver = [this, &panel] { FMPanelDragOver(panel); };
    panel.OnEndDrag = [this, &panel] { FMPanelEndDrag(panel); };
    side.DirectoryPanel->OnClick = [&panel] { panel.setFocus(); };

    connect(side.Header, &QHeaderView::sectionResized, this,
            [this, &panel](int section, int, int width) { HeaderSectionResize(panel, section, width); });
    connect(side.Header, &QHeaderView::sectionClicked, this, [this, &panel](int section) {
        RunGuarded(&TMainForm::HeaderSectionClick, this, panel, section);
    });
    Connect(side.RootButton, &QToolButton::clicked, this, [this, &side] { RootButtonClick(side); });
    Connect(side.DriveCombo, &QComboBox::activated, this, [this, &side] { DriveComboClick(side); });
    side.DriveCombo->OnEnterKey = [this, &side] { DriveComboKeyDown(side); };
}
