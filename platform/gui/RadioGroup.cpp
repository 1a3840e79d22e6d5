#include "platform/gui/RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int itemIndex)
    : QGroupBox(caption) {
    auto* column = new QVBoxLayout(this);
    for (int index = 0; index < items.size(); ++index) {
        auto* button = new QRadioButton(items[index]);
        // Tab leads to the chosen one, so that the arrow keys start from there.
        button->setFocusPolicy(Qt::ClickFocus);
        connect(button, &QRadioButton::toggled, button,
                [button](bool chosen) { button->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::ClickFocus); });
        Buttons.addButton(button, index);
        column->addWidget(button);
    }
    SetItemIndex(itemIndex);
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (const auto* button : Buttons.buttons())
        items << button->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList& items) {
    for (int index = 0; index < items.size() && Buttons.button(index); ++index)
        if (!items[index].isEmpty())
            Buttons.button(index)->setText(items[index]);
}

void TRadioGroup::SetItemIndex(int index) {
    if (auto* button = Buttons.button(index))
        button->setChecked(true);
}
