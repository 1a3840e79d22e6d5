#include "shell/dialogs/NewFileUnit.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Programs.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"

TNewFileForm::TNewFileForm()
    : TOkCancelForm("NewFileForm", "New file", {313, 99}, 401),
      FileNameEdit(Named<QLineEdit>("FileNameEdit")) {
    setWindowIcon(Glyph("new-file"));
    Arrange({NewLabel("Label1", "Enter a name of the new file:", FileNameEdit), FileNameEdit});
}

void TNewFileForm::OkButtonClick() {
    const auto name = FromQString(FileNameEdit->text());
    if (!CreateNewFile(name)) {
        ShowWarning("Can not create file " + VisibleText(name) + "!\r\nProbably, the file already exists.",
                    ShortTitle);
        return reject();
    }
    accept();
    StartProgram(DesktopEditor, name);
}
