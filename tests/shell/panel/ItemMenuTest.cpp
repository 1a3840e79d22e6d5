#include "tests/shell/support/ShellTest.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace {

class ItemMenu : public TShellTest {
protected:
    static void RightClick(const std::string& name, const std::function<void(QMenu&)>& inMenu) {
        QTimer::singleShot(0,
                           [&inMenu] { inMenu(dynamic_cast<QMenu&>(*QApplication::activePopupWidget())); });
        QTest::mousePress(Left().viewport(), Qt::RightButton, {}, RowCentre(Left(), name));
        // Else QTest holds the button down for the tests that follow in this process.
        QTest::mouseRelease(Left().viewport(), Qt::RightButton, {}, RowCentre(Left(), name));
        EXPECT_EQ(Application().Hint, "");
    }

    static void RightClick(const std::string& name, const char* keys) {
        RightClick(name, [keys](QMenu&) { Press(keys); });
    }
};

TEST_F(ItemMenu, ActsOnTheVeryEntryClicked) {
    const std::string name = "-a b%20\xE9.txt";
    InstallTextApplication();
    Start({{"left/" + name, "text"}, {"left/other.txt", "text"}});

    RightClick(name, "Down Return");
    EXPECT_EQ(Recorded(), "[left][" + Sandbox / "left/" + name + ']');
    EXPECT_EQ(Left().CurrentItem().Name, name);

    RightClick("other.txt", "Down Down Right Return");
    EXPECT_EQ(Recorded(), "[left][" + Sandbox / "left/other.txt]");

    RightClick(name, [](QMenu&) {
        Press("Up Up Up");
        EXPECT_EQ(Application().Hint, "copy|Copies the item to the clipboard.");
        Press("Return");
    });
    EXPECT_THAT(QApplication::clipboard()->mimeData()->data("text/uri-list").toStdString(),
                testing::EndsWith("/left/-a%20b%2520%E9.txt\r\n"));

    RightClick("other.txt", "Up Up Esc");
    RightClick(name, "Up Up Return");
    EXPECT_EQ(ReadTree("."), (TTree{{"other.txt", "text"}}));
    EXPECT_EQ(ReadFile(DataHome + "/Trash/files/" + name), "text");
}

TEST_F(ItemMenu, TheParentRowIsTheParentDirectoryAndCannotBeTrashed) {
    Start({{"left/sub/", ""}});
    Press("Down Return");
    ExpectDialog([](QWidget& properties) {
        const auto labels = properties.findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) { return label->text() == "left"; }));
        Press("Esc");
    });
    RightClick("..", [](QMenu& menu) {
        for (const auto* action : menu.actions())
            EXPECT_NE(action->text(), "Move to Trash");
        Press("Up Return");
    });
}

} // namespace
