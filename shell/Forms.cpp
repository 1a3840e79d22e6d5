#include "shell/Forms.h"

#include "shell/dialogs/AboutUnit.h"
#include "shell/dialogs/ColorUnit.h"
#include "shell/dialogs/FindFileUnit.h"
#include "shell/dialogs/GeneralSettingsUnit.h"
#include "shell/dialogs/NewDirectoryUnit.h"
#include "shell/dialogs/NewFileUnit.h"
#include "shell/dialogs/OperationUnit.h"
#include "shell/dialogs/PanelSettingsUnit.h"
#include "shell/dialogs/RenameFileUnit.h"
#include "shell/main/MainUnit.h"

template <typename Form>
void TForms::CreateForm(Form*& instance) {
    auto form = std::make_unique<Form>();
    instance = form.get();
    Windows.push_back(std::move(form));
}

TForms::TForms() {
    CreateForm(MainForm); // first: it loads the settings that the others show
    CreateForm(NewFileForm);
    CreateForm(OperationForm);
    CreateForm(RenameFileForm);
    CreateForm(NewDirectoryForm);
    CreateForm(FindFileForm);
    CreateForm(GeneralSettingsForm);
    CreateForm(ColorForm);
    CreateForm(PanelSettingsForm);
    CreateForm(AboutForm);
}

TForms::~TForms() = default;
