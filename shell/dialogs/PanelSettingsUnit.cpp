#include "shell/dialogs/PanelSettingsUnit.h"

#include "platform/gui/Controls.h"
#include "shell/panel/FMPanel.h"

#include <QFormLayout>

TPanelSettingsForm::TPanelSettingsForm(const TFMPanel& leftPanel)
    : TOkCancelForm("PanelSettingsForm", "Panel Settings", {340, 0}), LeftPanel(leftPanel),
      SortGroup(Named<TRadioGroup>("SortGroup", "Sorting files ",
                                   QStringList{"By name", "By extension", "By size", "By date", "By time"})) {
    const std::array<std::pair<const char*, const char*>, ColumnCount> rows{{
        {"NameSpin", "Name:"},
        {"ExtSpin", "Extension:"},
        {"SizeSpin", "Size:"},
        {"DateSpin", "Date:"},
        {"TimeSpin", "Time:"},
    }};
    auto* widths = Named<QGroupBox>("WidthGroupBox", "Columns Width");
    auto* form = new QFormLayout(widths);
    for (int column = 0; const auto& [name, caption] : rows) {
        auto* spin = WidthSpins[column++] = Named<QSpinBox>(name);
        spin->setRange(0, WidestColumn);
        form->addRow(NewLabel("Label" + QString::number(column), caption, spin), spin);
    }

    auto* groups = new QHBoxLayout;
    groups->addWidget(widths);
    groups->addWidget(SortGroup);
    Arrange({groups});
}

bool TPanelSettingsForm::ShowFor(TFMPanel& panel) {
    Panel = &panel;
    return ShowModal();
}

void TPanelSettingsForm::FormActivate() {
    HelpContext = Panel == &LeftPanel ? 302 : 702;
    for (int column = 0; column < ColumnCount; ++column)
        WidthSpins[column]->setValue(Panel->Widths().*Columns[column]);
    SortGroup->SetItemIndex(static_cast<int>(Panel->SortType));
}

void TPanelSettingsForm::OkButtonClick() {
    TColumnWidths widths;
    for (int column = 0; column < ColumnCount; ++column)
        widths.*Columns[column] = WidthSpins[column]->value();
    Panel->SetWidths(widths);
    Panel->SetSortType(static_cast<TSortType>(SortGroup->ItemIndex()));
    accept();
}
