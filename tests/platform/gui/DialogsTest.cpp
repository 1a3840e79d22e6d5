#include "platform/gui/Dialogs.h"

#include "platform/gui/Controls.h"
#include "tests/support/gui/WindowTest.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Dialogs = TWindowTest;

// The captions of the dialog's buttons as they stand on the screen, without their mnemonics.
std::string ButtonsInRow(const QWidget& dialog) {
    auto buttons = dialog.findChildren<QPushButton*>();
    std::ranges::sort(buttons, {},
                      [](const QPushButton* button) { return button->mapToGlobal(QPoint()).x(); });
    std::string captions;
    for (const auto* button : buttons)
        captions += (captions.empty() ? "" : " ") + FromQString(button->text().remove('&'));
    return captions;
}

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
        const char* Captions; // left to right
    } cases[] = {
        {{Yes, No, Cancel, All}, "Return", Yes, "Yes No Cancel All"},
        {{Yes, No, Cancel, All}, "A", All, "Yes No Cancel All"},
        {{Yes, No, Cancel, All}, "N", No, "Yes No Cancel All"},
        {{Yes, No, Cancel, All}, "Esc", Cancel, "Yes No Cancel All"},
        {{Yes, No}, "Esc", No, "Yes No"},
        {{Ok}, "Return", Ok, "OK"},
    };
    for (const auto& each : cases) {
        ExpectDialog([&](QWidget& box) {
            EXPECT_EQ(dynamic_cast<QMessageBox&>(box).text(), "<b>Really?");
            EXPECT_EQ(ButtonsInRow(box), each.Captions);
            Press(each.Key);
            EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.isVisible(); }, 60'000)); // after its animation
        });
        EXPECT_EQ(User().MessageBox({.Text = "<b>Really?", .Buttons = each.Buttons}), each.Answer)
            << each.Key;
    }
}

// Minimised, a dialog would take the whole program with it under a window manager that draws a minimise box.
TEST_F(Dialogs, AMinimisedDialogComesBackAtOnce) {
    const auto minimise = [](QWidget& dialog) {
        EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        dialog.showMinimized();
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.isMinimized(); }, 60'000));
        EXPECT_TRUE(dialog.isVisible());
        Press("Esc");
    };
    ExpectDialog(minimise);
    User().MessageBox({.Text = "Really?", .Buttons = {TAnswer::Yes, TAnswer::No}});

    TForm form("Form", "Caption", {200, 80});
    (new QVBoxLayout(&form))->addWidget(new QPushButton("Button"));
    ExpectDialog(minimise);
    form.ShowModal();
}

// A window manager may iconify the windows that a dialog belongs to along with it, as openbox does.
TEST_F(Dialogs, AMinimisedProgressWindowComesBackAtOnceWithTheWindowItBelongsTo) {
    QWidget main;
    main.show();
    TProgressForm progress("Progress", "Caption", {200, 80});
    (new QVBoxLayout(&progress))->addWidget(new QPushButton("Cancel"));
    progress.ShowDuring([&] {
        ASSERT_EQ(progress.windowHandle()->transientParent(), main.windowHandle());
        main.showMinimized();
        progress.showMinimized();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isMinimized() && !main.isMinimized(); }, 60'000));
        EXPECT_TRUE(progress.isVisible());
    });

    // One that is hidden while it is minimised does not bring the program down when it is shown again.
    progress.ShowDuring([&] { progress.showMinimized(); });
    progress.ShowDuring([&] { EXPECT_FALSE(progress.isMinimized()); });
}

TEST_F(Dialogs, NoShortcutOfAnotherWindowStartsWhileAProgressWindowIsShown) {
    QWidget main;
    auto* edit = new QLineEdit(&main);
    auto* command = new QAction(&main);
    command->setShortcut(Qt::Key_F7);
    main.addAction(command);
    int started = 0;
    QObject::connect(command, &QAction::triggered, [&started] { ++started; });
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F7);
    ASSERT_EQ(started, 1);

    TProgressForm progress("Progress", "Caption", {200, 80});
    (new QVBoxLayout(&progress))->addWidget(new QPushButton("Cancel"));
    progress.ShowDuring([&] {
        QTest::keyClick(edit, Qt::Key_F7);                // as a control is offered it
        QTest::keyClick(main.windowHandle(), Qt::Key_F7); // as the window system delivers it
    });
    EXPECT_EQ(started, 1);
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
