#include "shell/dialogs/GeneralSettingsUnit.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"
#include "shell/Settings.h"

#include <QHBoxLayout>

namespace {

QLayout* Row(QLineEdit* edit, QPushButton* browse, QPushButton* reset) {
    edit->setMinimumWidth(280);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    row->addWidget(reset);
    return row;
}

void Browse(QLineEdit& edit) {
    if (const auto program = TFileDialog{.Filter = "Programs (*.exe)|*.exe"}.Execute())
        edit.setText(ToQString(*program));
}

} // namespace

TGeneralSettingsForm::TGeneralSettingsForm()
    : TOkCancelForm("GeneralSettingsForm", "General settings", {}, 601),
      EditorPath(Named<QLineEdit>("EditorPath")), ViewerPath(Named<QLineEdit>("ViewerPath")) {
    using TSelf = TGeneralSettingsForm;
    Arrange({
        NewLabel("Label1", "Editor for F4:", EditorPath),
        Row(EditorPath, NewButton("BrowseEditor", "Browse", this, &TSelf::BrowseEditorClick),
            NewButton("DefEditButton", "Default", this, &TSelf::DefEditButtonClick)),
        NewLabel("Label2", "Viewer for F3:", ViewerPath),
        Row(ViewerPath, NewButton("BrowseViewer", "Browse", this, &TSelf::BrowseViewerClick),
            NewButton("DefViewButton", "Default", this, &TSelf::DefViewButtonClick)),
    });
    FormCreate();
}

void TGeneralSettingsForm::FormCreate() {
    EditorPath->setText(ToQString(EditorProgram));
    ViewerPath->setText(ToQString(ViewerProgram));
}

void TGeneralSettingsForm::OkButtonClick() {
    EditorProgram = FromQString(EditorPath->text());
    ViewerProgram = FromQString(ViewerPath->text());
    SavePrograms();
    accept();
}

void TGeneralSettingsForm::BrowseEditorClick() {
    Browse(*EditorPath);
}

void TGeneralSettingsForm::BrowseViewerClick() {
    Browse(*ViewerPath);
}

void TGeneralSettingsForm::DefEditButtonClick() {
    EditorPath->setText(ToQString(DefaultEditor()));
}

void TGeneralSettingsForm::DefViewButtonClick() {
    ViewerPath->setText(ToQString(DefaultViewer()));
}
