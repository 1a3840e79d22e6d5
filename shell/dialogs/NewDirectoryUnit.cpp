#include "shell/dialogs/NewDirectoryUnit.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"

TNewDirectoryForm::TNewDirectoryForm()
    : TOkCancelForm("NewDirectoryForm", "New directory", {314, 95}, 501),
      DirectoryNameEdit(Named<QLineEdit>("DirectoryNameEdit")) {
    setWindowIcon(Glyph("new-directory"));
    Arrange({NewLabel("Label1", "Enter a name of the new directory:", DirectoryNameEdit), DirectoryNameEdit});
}

void TNewDirectoryForm::OkButtonClick() {
    const auto name = FromQString(DirectoryNameEdit->text());
    if (!MakeDirectory(name))
        ShowWarning("Can not create directory " + VisibleText(name) +
                        "!\r\nProbably, the directory already exists.",
                    ShortTitle);
    accept();
}
