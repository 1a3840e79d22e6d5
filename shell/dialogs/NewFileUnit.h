// The dialog that makes an empty file in the current directory and opens it in the desktop's editor.
#pragma once

#include "shell/dialogs/OkCancelForm.h"

#include <QLineEdit>

class TNewFileForm : public TOkCancelForm {
public:
    TNewFileForm();

private:
    void OkButtonClick() override;

    QLineEdit* FileNameEdit;
};
