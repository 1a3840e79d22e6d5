// The Files and Commands menus. Each command first enters its panel's directory with ChDir, which fails
// aloud, so that a name can never be taken for one in some other directory.
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/gui/Programs.h"
#include "shell/FormList.h"
#include "shell/ProgramState.h"
#include "shell/dialogs/FindFileUnit.h"
#include "shell/dialogs/NewDirectoryUnit.h"
#include "shell/dialogs/NewFileUnit.h"
#include "shell/dialogs/OperationUnit.h"
#include "shell/dialogs/RenameFileUnit.h"
#include "shell/main/MainUnit.h"

namespace {

void SayNothingIsSelected() {
    ShowWarning(MsgNoSelectedFiles, ProgramTitle);
}

} // namespace

// Makes the focused panel the ActivePanel; tells the user, and gives false, when no panel has the focus.
bool TMainForm::ActivateFocusedPanel() {
    auto* panel = dynamic_cast<TFMPanel*>(focusWidget());
    if (!panel) {
        SayNothingIsSelected();
        return false;
    }
    ActivePanel = panel;
    ChDir(panel->Directory);
    return true;
}

// Tells the user when there are none.
TNames TMainForm::ChosenNames() {
    if (!ActivateFocusedPanel())
        return {};
    TNames names;
    for (auto& item : ActivePanel->GetSelectedItems())
        names.push_back(std::move(item.Name));
    if (names.empty())
        SayNothingIsSelected();
    return names;
}

void TMainForm::RunOperation(const std::string& waitText, const std::function<void()>& operation) {
    OperationForm->Run(waitText, operation);
    if (OperationForm->FMOperation.OperationAborted)
        User().MessageBox({MsgAborted, ProgramTitle, TMessageIcon::Information});
    RefreshPanels();
}

void TMainForm::ShowThenRefresh(TForm& dialog) {
    if (dialog.ShowModal())
        RefreshPanels();
}

void TMainForm::Transfer(const std::string& prompt, const std::string& waitText, bool moves) {
    const auto names = ChosenNames();
    if (names.empty())
        return;
    const auto source = ActivePanel->Directory;
    const auto target = InputQuery(ProgramTitle, prompt, OtherPanel(ActivePanel)->Directory).value_or("");
    if (target.empty())
        return;
    const auto operation = moves ? &TFMOperation::MoveFiles : &TFMOperation::CopyFiles;
    RunOperation(waitText, [&] { (OperationForm->FMOperation.*operation)(names, source, target); });
}

void TMainForm::mnuFileCopyClick() {
    Transfer(MsgCopyTo, MsgCopyWait, false);
}

void TMainForm::mnuFileMoveClick() {
    Transfer(MsgMoveTo, MsgMoveWait, true);
}

void TMainForm::mnuFileDeleteClick() {
    using enum TAnswer;
    const auto names = ChosenNames();
    if (!names.empty() &&
        User().MessageBox({MsgDeleteQuery, ProgramTitle, TMessageIcon::Question, {Yes, No}}) == Yes)
        RunOperation(MsgDeleteWait,
                     [&] { OperationForm->FMOperation.DeleteFiles(names, ActivePanel->Directory); });
}

void TMainForm::StartOnCurrentItem(const std::string& program, const std::string& failure) {
    if (!ActivateFocusedPanel())
        return;
    SelectedItem = ActivePanel->CurrentItem();
    if (SelectedItem.IsDirectory)
        SayNothingIsSelected();
    else if (!StartProgram(program, SelectedItem.Name))
        User().MessageBox({failure, ProgramTitle, TMessageIcon::Stop});
}

void TMainForm::mnuFileViewClick() {
    StartOnCurrentItem(ViewerProgram, MsgViewerNotFound);
}

void TMainForm::mnuFileEditClick() {
    StartOnCurrentItem(EditorProgram, MsgEditorNotFound);
}

void TMainForm::mnuFileRenameClick() {
    if (!ActivateFocusedPanel())
        return;
    SelectedItem = ActivePanel->CurrentItem();
    if (SelectedItem.IsParent())
        SayNothingIsSelected();
    else if (RenameFileForm->ShowFor(SelectedItem))
        RefreshPanels();
}

void TMainForm::mnuFileNewClick() {
    ChDir(EnteredPanel->Directory);
    ShowThenRefresh(*NewFileForm);
}

void TMainForm::mnuCmndMkDirClick() {
    ChDir(EnteredPanel->Directory);
    ShowThenRefresh(*NewDirectoryForm);
}

void TMainForm::mnuFileExitClick() {
    close();
}

void TMainForm::mnuCmndFindFileClick() {
    ActivePanel = focusWidget() == LeftFMPanel ? LeftFMPanel : RightFMPanel;
    if (!FindFileForm->ShowModal())
        return;
    const auto& path = FindFileForm->Chosen;
    ActivePanel->ReadDirectory(ExtractFileDir(path));
    ActivePanel->SetItemIndex(ActivePanel->IndexOfName(ExtractFileName(path)));
}

void TMainForm::mnuCmndFrmtDisketteClick() {
    StartDiskUtility();
}

void TMainForm::mnuCmndDirSizeClick() {
    if (!ActivateFocusedPanel())
        return;
    SelectedItem = ActivePanel->CurrentItem();
    if (SelectedItem.IsParent())
        return;
    // A link that is asked about by name counts as what the panel lists it as.
    const auto path = RealPath(SelectedItem.Name).value_or(SelectedItem.Name);
    const THourglass hourglass;
    if (const auto size = TFMOperation::CalculateSize({ExtractFileName(path)}, ExtractFileDir(path)))
        ActivePanel->FilePanel->SetCaption(SizeText(SelectedItem.Name, *size));
}
