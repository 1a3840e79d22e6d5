#include "shell/dialogs/NewFileUnit.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/gui/Programs.h"
#include "shell/ProgramState.h"

TNewFileForm::TNewFileForm()
    : TNameForm("NewFileForm", "New file", {313, 99}, 401, "new-file", "FileNameEdit",
                "Enter a name of the new file:") {}

void TNewFileForm::OkButtonClick() {
    const auto name = TypedName();
    if (!CreateNewFile(name)) {
        ShowWarning("Can not create file " + VisibleText(name) + "!\r\nProbably, the file already exists.",
                    ShortTitle);
        return reject();
    }
    accept();
    StartProgram(DesktopEditor, name);
}
