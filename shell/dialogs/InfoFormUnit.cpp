#include "shell/dialogs/InfoFormUnit.h"

#include "platform/Paths.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "platform/gui/Controls.h"
#include "shell/ProgramState.h"
#include "zip/FailureLog.h"

#include <QVBoxLayout>

namespace {

void ReportFailures(const std::vector<TZipFailure>& failures, const char* participle,
                    const std::string& root) {
    constexpr std::size_t mostNamed = 8;
    if (failures.empty())
        return;
    auto text = failures.size() == 1 ? Format("1 file was not %s:\n", participle)
                                     : Format("%zu files were not %s:\n", failures.size(), participle);
    for (const auto& failure : std::span(failures).first(std::min(failures.size(), mostNamed)))
        text += '\n' + VisibleText(failure.Name.substr(failure.Name.starts_with(root) ? root.size() : 0)) +
                " (" + failure.Reason + ')';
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
    InfoLabel->setText("Zipping files.... Please wait.");
    const TFailureLog log(engine);
    ShowDuring([&engine] { engine.Zip(); });
    ReportFailures(log.Failures(), "packed", engine.RootDir());
}

void TInfoForm::UnZip(TArkvane& engine) {
    InfoLabel->setText("Unzipping files.... Please wait.");
    const TFailureLog log(engine);
    // Unlike packing, a run that ends in an exception has done a part of its work.
    const TScopeExit report(
        [&] { ReportFailures(log.Failures(), "extracted", WithTrailingSlash(engine.DestDir())); });
    ShowDuring([&engine] { engine.UnZip(); });
}

void TInfoForm::FormActivate() {
    GaugeLocal->SetProgress(0);
    GaugeTotal->SetProgress(0);
}
