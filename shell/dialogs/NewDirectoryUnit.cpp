#include "shell/dialogs/NewDirectoryUnit.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "shell/ProgramState.h"

TNewDirectoryForm::TNewDirectoryForm()
    : TNameForm("NewDirectoryForm", "New directory", {314, 95}, 501, "new-directory", "DirectoryNameEdit",
                "Enter a name of the new directory:") {}

void TNewDirectoryForm::OkButtonClick() {
    const auto name = TypedName();
    if (!MakeDirectory(name))
        ShowWarning("Can not create directory " + VisibleText(name) +
                        "!\r\nProbably, the directory already exists.",
                    ShortTitle);
    accept();
}
