#include "shell/dialogs/OperationUnit.h"

#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"

#include <QVBoxLayout>

TOperationForm::TOperationForm()
    : TProgressForm("OperationForm", ShortTitle, {398, 128}), Panel(NewLabel("Panel", "")),
      Gauge(Named<TGauge>("Gauge", 25)) {
    setWindowIcon(Glyph("copy"));
    FMOperation.OnGlobalDone = [this](int percent) { FMOperationGlobalDone(percent); };

    Panel->setAlignment(Qt::AlignCenter);
    auto bold = font();
    bold.setBold(true);
    Gauge->setFont(bold);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(Panel, 1);
    column->addWidget(Gauge);
    column->addWidget(NewButton("CancelButton", "Cancel", this, &TOperationForm::CancelButtonClick), 0,
                      Qt::AlignHCenter);
}

void TOperationForm::Run(const std::string& text, const std::function<void()>& operation) {
    setWindowTitle(ProgramTitle);
    Panel->setText(ToQString(text));
    Gauge->SetProgress(0);
    ShowDuring(operation);
}

void TOperationForm::CancelButtonClick() {
    FMOperation.OperationAborted = true;
}

void TOperationForm::FMOperationGlobalDone(int percent) {
    Gauge->SetProgress(percent);
    setWindowTitle(isMinimized() ? QString::number(percent) + '%' : QString(ProgramTitle));
    User().ProcessMessages();
}
