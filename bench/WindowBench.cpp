// windowbench LEFTDIR RIGHTDIR NAME KEY...
//
// Opens the file manager's real windows with the caret on NAME, presses each key once the program is idle,
// and prints the milliseconds from the last key until the program is idle again and the front window painted.
#include "platform/gui/Application.h"
#include "platform/gui/Form.h"
#include "shell/Forms.h"
#include "shell/main/MainUnit.h"

#include <QAbstractEventDispatcher>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <iostream>

namespace {

class TKeyPresser : public QObject {
public:
    explicit TKeyPresser(std::span<char*> keys) : Keys(keys) {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &TKeyPresser::Idle);
    }

private:
    void Idle() {
        auto* window = FrontWindow();
        if (KeyIsDue || !window->windowHandle()->isExposed())
            return;
        if (const auto* box = qobject_cast<QMessageBox*>(window)) {
            std::cerr << box->text().toStdString() << '\n';
            std::_Exit(1);
        }
        QApplication::sendPostedEvents();
        window->repaint();
        if (Keys.empty()) {
            std::cout << Clock.nsecsElapsed() / 1e6 << std::endl;
            std::_Exit(0); // a dialog may still be open
        }
        KeyIsDue = true;
        window->activateWindow();
        QTimer::singleShot(100, this, [this, window] { PressNext(*window); });
    }

    void PressNext(const QWidget& window) {
        const auto key = QKeySequence(Keys.front())[0];
        Keys = Keys.subspan(1);
        KeyIsDue = false;
        Clock.start();
        QTest::keyClick(window.focusWidget(), key.key(), key.keyboardModifiers());
    }

    std::span<char*> Keys;
    bool KeyIsDue = false;
    QElapsedTimer Clock;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: windowbench LEFTDIR RIGHTDIR NAME KEY...\n";
        return 1;
    }
    const TApplication application(argv[0], "windowbench");
    const TForms forms;
    MainForm->RightFMPanel->ReadDirectory(argv[2]);
    MainForm->LeftFMPanel->ReadDirectory(argv[1]);
    MainForm->LeftFMPanel->SetItemIndex(MainForm->LeftFMPanel->IndexOfName(argv[3]));
    MainForm->show();
    const TKeyPresser presser({argv + 4, argv + argc});
    return TApplication::exec();
}
