// Pack and Unpack.
#include "platform/ScopeExit.h"
#include "shell/FormList.h"
#include "shell/ProgramState.h"
#include "shell/dialogs/InfoFormUnit.h"
#include "shell/dialogs/PackUnit.h"
#include "shell/dialogs/UnpackUnit.h"
#include "shell/main/MainUnit.h"

void TMainForm::mnuFilePackClick() {
    if (!ActivateFocusedPanel())
        return;
    if (PackForm->ShowFor(*ActivePanel, *OtherPanel(ActivePanel)))
        RefreshPanels();
}

void TMainForm::mnuFileUnpackClick() {
    if (!ActivateFocusedPanel())
        return;
    const auto item = ActivePanel->CurrentItem();
    const TScopeExit refresh([this] { RefreshPanels(); });
    UnpackZip(Arkvane, *InfoForm, item, {});
}

void TMainForm::ShowZipContents(const TFMPanel& panel) {
    ChDir(panel.Directory);
    ZIPpanel->OnExtracted = [this] { RefreshPanels(); };
    ZIPpanel->ShowFor(panel.CurrentItem());
}

void TMainForm::ArkvaneFilePercentDone(int percent) {
    InfoForm->GaugeLocal->SetProgress(percent);
}

void TMainForm::ArkvaneTotalPercentDone(int percent) {
    InfoForm->GaugeTotal->SetProgress(percent);
}
