// The fixture of tests that drive real widgets: an application, keys for the front window, and a script
// for the modal dialogs that open meanwhile.
#pragma once

#include "platform/gui/Application.h"
#include "platform/gui/Form.h"
#include "platform/gui/Strings.h"
#include "tests/support/Sandbox.h"

#include <QWidget>

#include <deque>
#include <functional>

void PrintTo(const QString& text, std::ostream* stream);

class TWindowTest : public TSandboxTest, public QObject {
protected:
    TWindowTest();
    ~TWindowTest() override;

    // Keys as menus spell them, separated by blanks: "Down Down Shift+F6".
    static void Press(const QString& keys);
    // Replaces the text of the edit that has the focus.
    static void Type(std::string_view text);

    // Each of these scripts the next modal dialog, other than a progress window, and must close it.
    // A dialog without a script, or a script without a dialog, fails the test.
    void ExpectDialog(std::function<void(QWidget&)> script);
    void ExpectMessage(const testing::Matcher<std::string>& text, const QString& keys = "Return");
    void ExpectInput(std::string text); // types the text and presses Enter

    template <typename Control = QWidget>
    static Control& Child(const QObject& parent, const QString& name = {}) {
        auto* child = parent.findChild<Control*>(name);
        if (!child)
            throw std::runtime_error("no such control: " + name.toStdString());
        return *child;
    }

    TApplication App;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void RunScript(QWidget& dialog);

    std::deque<std::function<void(QWidget&)>> Scripts;
};
