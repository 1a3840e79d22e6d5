// The dialog that makes an empty file in the current directory and opens it in the desktop's editor.
#pragma once

#include "shell/dialogs/NameForm.h"

class TNewFileForm : public TNameForm {
public:
    TNewFileForm();

private:
    void OkButtonClick() override;
};
