// The dialog that makes a directory in the current one.
#pragma once

#include "shell/dialogs/OkCancelForm.h"

#include <QLineEdit>

class TNewDirectoryForm : public TOkCancelForm {
public:
    TNewDirectoryForm();

private:
    void OkButtonClick() override;

    QLineEdit* DirectoryNameEdit;
};
