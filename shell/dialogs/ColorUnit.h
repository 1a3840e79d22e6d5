// The dialog for the six colours that both panels share.
#pragma once

#include "shell/dialogs/OkCancelForm.h"
#include "shell/panel/PanelLook.h"

class TColorForm : public TOkCancelForm {
public:
    TColorForm();

private:
    void FormActivate() override;
    void OkButtonClick() override;
    void ChangeClick(TColor TPanelColors::*color);

    TPanelColors Colors; // the working copy, which the swatches show
};
