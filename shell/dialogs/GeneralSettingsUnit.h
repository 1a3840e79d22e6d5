// The dialog for the editor and viewer programs.
#pragma once

#include "shell/dialogs/OkCancelForm.h"

#include <QLineEdit>

class TGeneralSettingsForm : public TOkCancelForm {
public:
    TGeneralSettingsForm();

private:
    void FormCreate();
    void OkButtonClick() override;
    void BrowseEditorClick();
    void BrowseViewerClick();
    void DefEditButtonClick();
    void DefViewButtonClick();

    QLineEdit* EditorPath;
    QLineEdit* ViewerPath;
};
