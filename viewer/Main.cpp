#include "platform/gui/Application.h"
#include "viewer/MainUnit.h"
#include "viewer/PlatformClasses.h"

int main(int argc, char** argv) {
    const TPictavo library(PlatformClasses);
    TApplication application(argv[0], "QVview");
    QApplication::setDesktopFileName("qvview");
    QApplication::setWindowIcon(QIcon(":/qvview.svg"));

    TMainForm mainForm(FileNameOf({argv + 1, argv + argc}));
    mainForm.show();
    return QApplication::exec();
}
