#include "tests/support/gui/WindowTest.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

char ProgramName[] = "test";

// Without a window manager, nobody gives the focus back when a dialog closes.
QWidget* FocusedWidget() {
    QApplication::processEvents();
    if (auto* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    auto* window = FrontWindow();
    if (!window)
        throw std::runtime_error("no window is shown");
    if (auto* report = window->findChild<QMessageBox*>(); report && report->isVisible())
        window = report; // of an operation, below its progress window
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 60'000));
    return window->focusWidget() ? window->focusWidget() : window;
}

} // namespace

void PrintTo(const QString& text, std::ostream* stream) {
    *stream << testing::PrintToString(FromQString(text));
}

TWindowTest::TWindowTest() : App(ProgramName, "Test") {
    App.setQuitOnLastWindowClosed(false);
    App.installEventFilter(this);
}

TWindowTest::~TWindowTest() {
    EXPECT_EQ(Scripts.size(), 0U) << "an expected dialog did not open";
}

void TWindowTest::Press(const QString& keys) {
    for (const auto& name : keys.split(' ')) {
        const auto key = QKeySequence(name)[0];
        ASSERT_NE(key.key(), Qt::Key_unknown) << name.toStdString();
        QTest::keyClick(FocusedWidget(), key.key(), key.keyboardModifiers());
    }
}

void TWindowTest::Type(std::string_view text) {
    auto* focus = FocusedWidget();
    auto* edit = qobject_cast<QLineEdit*>(focus);
    edit = edit ? edit : &Child<QLineEdit>(*focus);
    edit->selectAll();
    edit->insert(ToQString(text));
}

void TWindowTest::ExpectDialog(std::function<void(QWidget&)> script) {
    Scripts.push_back(std::move(script));
}

void TWindowTest::ExpectMessage(const testing::Matcher<std::string>& text, const QString& keys) {
    ExpectDialog([text, keys](QWidget& dialog) {
        EXPECT_THAT(FromQString(dynamic_cast<QMessageBox&>(dialog).text()), text);
        Press(keys);
        // A mnemonic clicks its button only after a short animation.
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isVisible(); }, 60'000));
    });
}

void TWindowTest::ExpectInput(std::string text) {
    ExpectDialog([text = std::move(text)](QWidget&) {
        Type(text);
        Press("Return");
    });
}

bool TWindowTest::eventFilter(QObject* watched, QEvent* event) {
    // A spontaneous one is the window system's news of a window that is shown already, such as one that was
    // minimised and is back.
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (qobject_cast<QMessageBox*>(dialog) || (dialog && dialog->isModal()))
        QTimer::singleShot(0, dialog, [this, dialog] { RunScript(*dialog); });
    return false;
}

void TWindowTest::RunScript(QWidget& dialog) {
    const auto description = FromQString(dialog.windowTitle() + ' ' + dialog.property("text").toString());
    try {
        if (Scripts.empty())
            throw std::runtime_error("it was not expected");
        const auto script = std::move(Scripts.front());
        Scripts.pop_front();
        script(dialog);
        if (dialog.isVisible())
            throw std::runtime_error("the script left it open");
    } catch (const std::exception& error) {
        ADD_FAILURE() << "dialog \"" << description << "\": " << error.what();
        dialog.hide();
    }
}
