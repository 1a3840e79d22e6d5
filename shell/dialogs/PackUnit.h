// The dialog that packs the selection of PackSourcePanel into a zip archive.
#pragma once

#include "platform/gui/RadioGroup.h"
#include "shell/dialogs/OkCancelForm.h"

#include <QLineEdit>
#include <QSpinBox>

class TPackForm : public TOkCancelForm {
public:
    TPackForm();

private:
    void FormActivate() override;
    void PackButtonClick();
    void OkButtonClick() override { PackButtonClick(); }

    QLineEdit* PathEdit;
    TRadioGroup* OptionsGroup;
    QSpinBox* LevelSpin;
};
