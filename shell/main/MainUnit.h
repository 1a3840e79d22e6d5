// The main window: two sides, the menus, the tool bar and the command line. Its handlers are grouped by
// theme in the files beside this one.
#pragma once

#include "platform/gui/Dialogs.h"
#include "shell/Lang.h"
#include "shell/Settings.h"
#include "shell/panel/Side.h"
#include "zip/Arkvane.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QSplitter>

class TForm;

class TMainForm : public QMainWindow {
public:
    TMainForm();

    TSide* const LeftPanel;
    TSide* const RightPanel;
    TFMPanel* const LeftFMPanel;
    TFMPanel* const RightFMPanel;
    QSplitter* const Splitter;
    QLineEdit* const CommandEdit;
    TArkvane Arkvane;
    TLanguage Language;

    void RefreshPanels();
    void FormResize();
    void SetPanelFont(const QFont& font, const std::string& name);
    void SetPanelColors(const TPanelColors& colors);

private:
    // MainUnit.cpp
    void FormCreate();
    void FormShow();
    void FormClose();
    void ApplySettings(const TSettings& settings);
    TSettings CurrentSettings() const;
    void mnuHlpContentsClick();
    void mnuHlpAboutClick();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Layout.cpp
    void CreateMenus();
    void CreateFilesMenu();
    void CreateOptionsMenu();
    void CreateToolBar();
    void CreateClientArea();
    void ConnectSide(TSide& side);

    // Navigation.cpp
    void FMPanelKeyPress(TFMPanel& panel, int key);
    void FMPanelDblClick(TFMPanel& panel);
    void FMPanelEnter(TSide& side);
    void FMPanelDirectoryRead(TSide& side);
    void FMPanelStartDrag(TFMPanel& panel);
    void FMPanelDragOver(TFMPanel& panel);
    void FMPanelEndDrag(TFMPanel& panel);
    void CommandEditKeyDown();
    void HeaderSectionResize(TFMPanel& panel, int section, int width);
    void HeaderSectionClick(TFMPanel& panel, int section);
    void DriveComboClick(TSide& side);
    void DriveComboKeyDown(TSide& side);
    void RootButtonClick(TSide& side);
    void mnuLftChDriveClick();
    void mnuRghtChDriveClick();
    void FollowPanel(const TFMPanel& panel);

    // FileCommands.cpp
    void mnuFileNewClick();
    void mnuFileDeleteClick();
    void mnuFileViewClick();
    void mnuFileEditClick();
    void mnuFileCopyClick();
    void mnuFileMoveClick();
    void mnuFileRenameClick();
    void mnuFileExitClick();
    void mnuCmndMkDirClick();
    void mnuCmndFindFileClick();
    void mnuCmndFrmtDisketteClick();
    void mnuCmndDirSizeClick();
    bool ActivateFocusedPanel();
    std::vector<std::string> ChosenNames();
    void StartOnCurrentItem(const std::string& program, const std::string& failure);
    void Transfer(const std::string& prompt, const std::string& waitText, bool moves);
    void RunOperation(const std::string& waitText, const std::function<void()>& operation);
    // A dialog that is accepted may have changed the disk.
    void ShowThenRefresh(TForm& dialog);
    TFMPanel* OtherPanel(const TFMPanel* panel) const {
        return panel == LeftFMPanel ? RightFMPanel : LeftFMPanel;
    }

    // ZipCommands.cpp
    void mnuFilePackClick();
    void mnuFileUnpackClick();
    void ShowZipContents(const TFMPanel& panel);
    static void ArkvaneFilePercentDone(int percent);
    static void ArkvaneTotalPercentDone(int percent);

    // Options.cpp
    void mnuLftSettingsClick();
    void mnuRghtSettingsClick();
    void ShowPanelSettings(TFMPanel& panel);
    void mnuOptGenSettingsClick();
    void mnuOptFontClick();
    void mnuOptSelColorsClick();
    void mnuOptLoadSchemeClick();
    void mnuOptSaveSchemeClick();
    void SelectLanguageClick();
    void ApplyLanguage();
    void LoadMessages();

    TFontDialog FontDialog;
    TFMPanel* EnteredPanel = nullptr; // the one that had the focus last; the current directory follows it
    TFMPanel* DragSourcePanel = nullptr;
    TFMPanel* DragOverPanel = nullptr;
};
