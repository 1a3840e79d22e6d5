#include "shell/dialogs/AboutUnit.h"

#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"

#include <QGridLayout>

TAboutForm::TAboutForm() : TForm("AboutForm", "About Quorvel", {340, 120}, 803) {
    auto* icon = new QLabel;
    icon->setPixmap(Glyph("quorvel").pixmap(32));
    auto* sentence = NewLabel(
        "Label1", "Quorvel is a two-panel file manager for Linux, with its own zip engine and viewer.");
    sentence->setAlignment(Qt::AlignCenter);
    sentence->setWordWrap(true);
    auto* bevel = new QFrame;
    bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    auto* ok = NewButton("OkButton", "Ok", this, &TAboutForm::OkButtonClick);
    ok->setIcon(Glyph("ok"));

    auto* grid = new QGridLayout(this);
    grid->setSpacing(12);
    grid->addWidget(icon, 0, 0, Qt::AlignTop);
    grid->addWidget(sentence, 0, 1);
    grid->addWidget(bevel, 1, 0, 1, 2);
    grid->addWidget(ok, 2, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
}
