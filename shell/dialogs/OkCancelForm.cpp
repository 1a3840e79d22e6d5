#include "shell/dialogs/OkCancelForm.h"

#include "platform/gui/Controls.h"

#include <QVBoxLayout>

void TOkCancelForm::Arrange(std::initializer_list<std::variant<QWidget*, QLayout*>> parts,
                            const QString& okName, const QString& okCaption) {
    auto* column = new QVBoxLayout(this);
    for (const auto& part : parts) {
        if (std::holds_alternative<QWidget*>(part))
            column->addWidget(std::get<QWidget*>(part));
        else
            column->addLayout(std::get<QLayout*>(part));
    }

    auto* ok = NewButton(okName, okCaption, this, &TOkCancelForm::OkButtonClick);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(NewButton("CancelButton", "Cancel", this, &TOkCancelForm::CancelButtonClick));
    buttons->addWidget(NewButton("HelpButton", "Help", this, &TOkCancelForm::HelpButtonClick));
    column->addSpacing(6);
    column->addStretch();
    column->addLayout(buttons);
}
