// The dialog that makes a directory in the current one.
#pragma once

#include "shell/dialogs/NameForm.h"

class TNewDirectoryForm : public TNameForm {
public:
    TNewDirectoryForm();

private:
    void OkButtonClick() override;
};
