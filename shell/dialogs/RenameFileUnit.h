// The dialog that renames an entry of the current directory. A new name with a path moves it.
#pragma once

#include "shell/dialogs/OkCancelForm.h"
#include "shell/files/Listing.h"

#include <QLabel>
#include <QLineEdit>

class TRenameFileForm : public TOkCancelForm {
public:
    TRenameFileForm();

    // True when the user has not cancelled, even if the entry could not be renamed.
    bool ShowFor(const TFileEntry& item);

private:
    void FormActivate() override;
    void OkButtonClick() override;

    QLabel* FileNameLabel;
    QLineEdit* FileNameEdit;
    TFileEntry Item;
};
