// Moving through directories and drives, selecting, sorting and dragging.
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/gui/Programs.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"
#include "shell/dialogs/UnpackUnit.h"
#include "shell/main/MainUnit.h"

#include <cerrno>

namespace {

// Raises EInOutError, and leaves the panel as it is, when the directory cannot be entered.
void ChangeTo(TFMPanel& panel, const std::string& directory) {
    ChDir(directory);
    panel.ReadDirectory(GetCurrentDir());
    panel.setFocus();
}

// By its path and not through "..", and further up if need be: the way out of a directory that has vanished.
void GoUp(TFMPanel& panel) {
    auto left = panel.Directory;
    while (!DirectoryExists(ExtractFileDir(left)) && errno == ENOENT)
        left = ExtractFileDir(left);
    ChangeTo(panel, ExtractFileDir(left));
    panel.SetItemIndex(panel.IndexOfName(ExtractFileName(left)));
}

void DropDown(TDriveCombo& combo) {
    combo.setFocus();
    combo.showPopup();
}

} // namespace

void TMainForm::FMPanelKeyPress(TFMPanel& panel, int key) {
    switch (key) {
    case Qt::Key_F8:
        return mnuFileDeleteClick();
    case Qt::Key_Insert:
        panel.ToggleSelected(panel.ItemIndex());
        return panel.SetItemIndex(panel.ItemIndex() + 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        FMPanelDblClick(panel);
        [[fallthrough]];
    default:
        CommandEdit->setText(ToQString(panel.Directory));
    }
}

void TMainForm::FMPanelDblClick(TFMPanel& panel) {
    FollowPanel(panel);
    const auto item = panel.CurrentItem();
    const auto path = JoinPath(panel.Directory, item.Name);
    if (item.IsParent())
        GoUp(panel);
    else if (item.IsDirectory)
        ChangeTo(panel, path);
    else if (IsZipArchive(item))
        ShowZipContents(panel);
    else
        OpenWithDefaultApplication(path);
}

void TMainForm::FMPanelEnter(TSide& side) {
    EnteredPanel = side.FMPanel;
    LeftPanel->SetActive(&side == LeftPanel);
    RightPanel->SetActive(&side == RightPanel);
    CommandEdit->setText(ToQString(side.FMPanel->Directory));
    FollowPanel(*side.FMPanel);
}

// Any change of directory may cross a mount point. The command line is left alone: it may hold a command
// that the user is typing.
void TMainForm::FMPanelDirectoryRead(TSide& side) {
    side.DriveCombo->SetDriveOf(side.FMPanel->Directory);
    if (side.FMPanel == EnteredPanel)
        FollowPanel(*EnteredPanel);
}

void TMainForm::FollowPanel(const TFMPanel& panel) {
    SetCurrentDir(panel.Directory);
}

void TMainForm::FMPanelStartDrag(TFMPanel& panel) {
    DragSourcePanel = DragOverPanel = &panel;
}

void TMainForm::FMPanelDragOver(TFMPanel& panel) {
    DragOverPanel = &panel;
    panel.setFocus();
}

void TMainForm::FMPanelEndDrag(TFMPanel& panel) {
    if (&panel != DragSourcePanel || DragOverPanel == DragSourcePanel)
        return;
    panel.setFocus();
    mnuFileCopyClick();
}

void TMainForm::CommandEditKeyDown() {
    ChDir(EnteredPanel->Directory);
    StartProgram(FromQString(CommandEdit->text()));
}

void TMainForm::HeaderSectionResize(TFMPanel& panel, int section, int width) {
    ActivePanel = &panel;
    auto widths = panel.Widths();
    widths.*Columns[section] = width;
    panel.SetWidths(widths);
}

void TMainForm::HeaderSectionClick(TFMPanel& panel, int section) {
    ActivePanel = &panel;
    panel.SetSortType(static_cast<TSortType>(section));
}

void TMainForm::DriveComboClick(TSide& side) {
    ActivePanel = side.FMPanel;
    const auto root = EnterableDirectory(side.DriveCombo->Drive());
    ActivePanel->ReadDirectory(root.value_or(ActivePanel->Directory));
    ActivePanel->setFocus();
    if (!root) {
        side.DriveCombo->SetDriveOf(ActivePanel->Directory);
        ShowWarning(MsgDriveNotFound, ProgramTitle);
    }
}

void TMainForm::DriveComboKeyDown(TSide& side) {
    side.DriveCombo->hidePopup();
    DriveComboClick(side);
}

void TMainForm::RootButtonClick(TSide& side) {
    ActivePanel = side.FMPanel;
    ActivePanel->setFocus();
    ChangeTo(*ActivePanel, Volumes().VolumeOf(ActivePanel->Directory).MountPoint);
}

void TMainForm::mnuLftChDriveClick() {
    DropDown(*LeftPanel->DriveCombo);
}

void TMainForm::mnuRghtChDriveClick() {
    DropDown(*RightPanel->DriveCombo);
}
