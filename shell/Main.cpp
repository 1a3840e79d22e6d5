#include "platform/gui/Application.h"
#include "shell/Forms.h"
#include "shell/ProgramState.h"
#include "shell/main/MainUnit.h"

int main(int, char** argv) {
    const TApplication application(argv[0], ShortTitle);
    TApplication::setDesktopFileName("quorvel");
    const TForms forms;
    MainForm->show();
    return TApplication::exec();
}
