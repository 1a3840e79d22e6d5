#include "shell/dialogs/InfoFormUnit.h"

#include "platform/Text.h"
#include "platform/gui/Controls.h"
#include "shell/ProgramState.h"
#include "zip/FailureLog.h"

#include <QVBoxLayout>

namespace {

void ReportFailures(const std::vector<TZipFailure>& failures, const char* participle) {
    constexpr std::size_t mostNamed = 8;
    if (failures.empty())
        return;
    auto text = failures.size() == 1 ? Format("1 file was not %s:\n", participle)
                                     : Format("%zu files were not %s:\n", failures.size(), participle);
    for (const auto& failure : std::span(failures).first(std::min(failures.size(), mostNamed)))
        text += '\n' + failure.Name + " (" + failure.Reason + ')';
    if (failures.size() > mostNamed)
        text += Format("\nand %zu more", failures.size() - mostNamed);
    ShowWarning(text, ShortTitle);
}

} // namespace

TInfoForm::TInfoForm()
    : TProgressForm("InfoForm", ShortTitle, {386, 108}), GaugeLocal(Named<TGauge>("GaugeLocal", 20)),
      GaugeTotal(Named<TGauge>("GaugeTotal", 20)), InfoLabel(NewLabel("InfoLabel", "")) {
    InfoLabel->setAlignment(Qt::AlignCenter);
    InfoLabel->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(InfoLabel, 1);
    column->addWidget(GaugeLocal);
    column->addWidget(GaugeTotal);
}

void TInfoForm::Zip(TArkvane& engine) {
    Run(engine, "Zipping files.... Please wait.", "packed", [&engine] { engine.Zip(); });
}

void TInfoForm::UnZip(TArkvane& engine) {
    Run(engine, "Unzipping files.... Please wait.", "extracted", [&engine] { engine.UnZip(); });
}

void TInfoForm::FormActivate() {
    GaugeLocal->SetProgress(0);
    GaugeTotal->SetProgress(0);
}

void TInfoForm::Run(TArkvane& engine, const QString& text, const char* participle,
                    const std::function<void()>& work) {
    InfoLabel->setText(text);
    const TFailureLog log(engine);
    try {
        ShowDuring(work);
    } catch (...) {
        ReportFailures(log.Failures(), participle);
        throw;
    }
    ReportFailures(log.Failures(), participle);
}
