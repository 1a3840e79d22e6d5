// The dialog that packs the selection of PackSourcePanel into a zip archive.
#pragma once

#include "platform/gui/RadioGroup.h"
#include "shell/dialogs/OkCancelForm.h"

#include <QLineEdit>
#include <QSpinBox>

class TArkvane;

class TPackForm : public TOkCancelForm {
public:
    explicit TPackForm(TArkvane& engine);

private:
    void FormActivate() override;
    void PackButtonClick();
    void OkButtonClick() override { PackButtonClick(); }

    TArkvane& Engine;
    QLineEdit* PathEdit;
    TRadioGroup* OptionsGroup;
    QSpinBox* LevelSpin;
};
