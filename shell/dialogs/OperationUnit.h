// The progress window of Copy, Move and Delete, which owns their engine.
#pragma once

#include "platform/gui/Form.h"
#include "platform/gui/Gauge.h"
#include "shell/files/FMOperation.h"

#include <QLabel>

class TOperationForm : public TProgressForm {
public:
    TOperationForm();

    TFMOperation FMOperation;

    // Shows the window with this text while the operation runs.
    void Run(const std::string& text, const std::function<void()>& operation);

private:
    void CancelButtonClick();
    void FMOperationGlobalDone(int percent);
    void reject() override { CancelButtonClick(); }

    QLabel* Panel;
    TGauge* Gauge;
};
