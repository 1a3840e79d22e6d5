// The dialog for the six colours that both panels share.
#pragma once

#include "shell/dialogs/OkCancelForm.h"
#include "shell/panel/PanelLook.h"

class TFMPanel;

class TColorForm : public TOkCancelForm {
public:
    // The left panel's colours are the ones shown, and both panels take the new ones.
    TColorForm(TFMPanel& leftPanel, TFMPanel& rightPanel);

private:
    void FormActivate() override;
    void OkButtonClick() override;
    void ChangeClick(TColor TPanelColors::*color);

    TFMPanel& LeftPanel;
    TFMPanel& RightPanel;
    TPanelColors Colors; // the working copy, which the swatches show
};
