#include "viewer/AboutUnit.h"

#include "platform/gui/Controls.h"

#include <QBoxLayout>

TAboutForm::TAboutForm() : TForm("AboutForm", "About QVView", {276, 107}) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* label = NewLabel("Label1", "QVView is the external viewer of the Quorvel file manager and supports "
                                     "more than thirty graphic formats.");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMinimumSize(249, 49);

    auto* button = NewButton("Button1", "Ok", this, &TAboutForm::Button1Click);
    button->setMinimumSize(75, 25);

    auto* column = new QVBoxLayout(this);
    column->addWidget(label, 1);
    column->addWidget(button, 0, Qt::AlignHCenter);
}
