#include "platform/gui/Dialogs.h"

#include "platform/gui/Controls.h"
#include "tests/support/gui/WindowTest.h"

#include <QTest>

namespace {

using Dialogs = TWindowTest;

TEST_F(Dialogs, AnyNameComesBackUnchangedFromAnEdit) {
    for (const std::string name : {"plain", "Привет 😀", "latin\xE9\xFF", "\xED\xB2\x80", "two\nlines "}) {
        ExpectDialog([](QWidget&) { Press("Return"); });
        EXPECT_EQ(InputQuery("Title", "Prompt", name), name);
    }
}

TEST_F(Dialogs, AQuestionIsAnsweredByKeysAndDeclinedByEscape) {
    using enum TAnswer;
    const struct {
        std::vector<TAnswer> Buttons;
        const char* Key;
        TAnswer Answer;
    } cases[] = {
        {{Yes, No, Cancel, All}, "Return", Yes},
        {{Yes, No, Cancel, All}, "A", All},
        {{Yes, No, Cancel, All}, "N", No},
        {{Yes, No, Cancel, All}, "Esc", Cancel},
        {{Yes, No}, "Esc", No},
    };
    for (const auto& each : cases) {
        ExpectMessage("<b>Really?", each.Key);
        EXPECT_EQ(User().MessageBox({.Text = "<b>Really?", .Buttons = each.Buttons}), each.Answer)
            << each.Key;
    }
}

TEST_F(Dialogs, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    QWidget window;
    auto* button = NewButton("Button", "Fail", &window, [] { throw std::runtime_error("It failed"); });
    button->setParent(&window);
    window.show();
    ExpectMessage("It failed");
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace
