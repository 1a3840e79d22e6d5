#include "shell/Forms.h"

#include "shell/dialogs/AboutUnit.h"
#include "shell/dialogs/ColorUnit.h"
#include "shell/dialogs/FindFileUnit.h"
#include "shell/dialogs/GeneralSettingsUnit.h"
#include "shell/dialogs/InfoFormUnit.h"
#include "shell/dialogs/NewDirectoryUnit.h"
#include "shell/dialogs/NewFileUnit.h"
#include "shell/dialogs/OperationUnit.h"
#include "shell/dialogs/PackUnit.h"
#include "shell/dialogs/PanelSettingsUnit.h"
#include "shell/dialogs/RenameFileUnit.h"
#include "shell/dialogs/UnpackUnit.h"
#include "shell/main/MainUnit.h"

template <typename Form, typename... Arguments>
void TForms::CreateForm(Form*& instance, Arguments&... arguments) {
    auto form = std::make_unique<Form>(arguments...);
    instance = form.get();
    Windows.push_back(std::move(form));
}

TForms::TForms() {
    CreateForm(MainForm); // first: it loads the settings that the others show
    CreateForm(InfoForm);
    CreateForm(NewFileForm);
    CreateForm(OperationForm);
    CreateForm(RenameFileForm);
    CreateForm(PackForm, MainForm->Arkvane, *InfoForm);
    CreateForm(NewDirectoryForm);
    CreateForm(FindFileForm);
    CreateForm(GeneralSettingsForm);
    CreateForm(ColorForm, *MainForm->LeftFMPanel, *MainForm->RightFMPanel);
    CreateForm(PanelSettingsForm, *MainForm->LeftFMPanel);
    CreateForm(AboutForm);
    CreateForm(ZIPpanel, MainForm->Arkvane, *InfoForm);
}

TForms::~TForms() = default;
