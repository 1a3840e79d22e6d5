// The dialog that renames SelectedItem. A new name with a path moves it.
#pragma once

#include "shell/dialogs/OkCancelForm.h"

#include <QLabel>
#include <QLineEdit>

class TRenameFileForm : public TOkCancelForm {
public:
    TRenameFileForm();

private:
    void FormActivate() override;
    void OkButtonClick() override;

    QLabel* FileNameLabel;
    QLineEdit* FileNameEdit;
};
