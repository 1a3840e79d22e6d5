// The dialog for the column widths and the sort order of a panel.
#pragma once

#include "platform/gui/RadioGroup.h"
#include "shell/dialogs/OkCancelForm.h"
#include "shell/files/EntryTexts.h"

#include <QSpinBox>

class TFMPanel;

class TPanelSettingsForm : public TOkCancelForm {
public:
    // The left panel has a help topic of its own.
    explicit TPanelSettingsForm(const TFMPanel& leftPanel);

    // True when the panel has taken the settings.
    bool ShowFor(TFMPanel& panel);

private:
    void FormActivate() override;
    void OkButtonClick() override;

    const TFMPanel& LeftPanel;
    TFMPanel* Panel = nullptr; // while shown
    std::array<QSpinBox*, ColumnCount> WidthSpins{};
    TRadioGroup* SortGroup;
};
