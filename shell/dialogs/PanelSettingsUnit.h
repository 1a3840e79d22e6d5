// The dialog for the column widths and the sort order of ActivePanel.
#pragma once

#include "platform/gui/RadioGroup.h"
#include "shell/dialogs/OkCancelForm.h"
#include "shell/files/EntryTexts.h"

#include <QSpinBox>

class TPanelSettingsForm : public TOkCancelForm {
public:
    TPanelSettingsForm();

private:
    void FormActivate() override;
    void OkButtonClick() override;

    std::array<QSpinBox*, ColumnCount> WidthSpins{};
    TRadioGroup* SortGroup;
};
