// The progress box of packing and unpacking, with a gauge for the current file and one for the whole run.
#pragma once

#include "platform/gui/Form.h"
#include "platform/gui/Gauge.h"

#include <QLabel>

class TArkvane;

class TInfoForm : public TProgressForm {
public:
    TInfoForm();

    TGauge* const GaugeLocal;
    TGauge* const GaugeTotal;

    // Each shows the box while the engine runs, and then names the files that were left out.
    void Zip(TArkvane& engine);
    void UnZip(TArkvane& engine);

private:
    void FormActivate() override;

    QLabel* InfoLabel;
};
