// The dialog that packs the selection of one panel into a zip archive, by default in the other's directory.
#pragma once

#include "platform/gui/RadioGroup.h"
#include "shell/dialogs/OkCancelForm.h"

#include <QLineEdit>
#include <QSpinBox>

class TArkvane;
class TFMPanel;
class TInfoForm;

class TPackForm : public TOkCancelForm {
public:
    TPackForm(TArkvane& engine, TInfoForm& progress);

    // True when the engine has run, even if it packed nothing.
    bool ShowFor(const TFMPanel& source, const TFMPanel& target);

private:
    void FormActivate() override;
    void PackButtonClick();
    void OkButtonClick() override { PackButtonClick(); }

    TArkvane& Engine;
    TInfoForm& Progress;
    const TFMPanel* Source = nullptr; // while shown
    const TFMPanel* Target = nullptr;
    QLineEdit* PathEdit;
    TRadioGroup* OptionsGroup;
    QSpinBox* LevelSpin;
};
