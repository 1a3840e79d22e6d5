#include "tests/shell/support/ShellTest.h"

#include <QTableView>

namespace {

using FindFile = TShellTest;

TEST_F(FindFile, ListsWhatItFoundAndGoesThere) {
    Start({{"right/deep/a.txt", ""}, {"right/deep/Note.MD", "12345"}});
    Shell("touch -d '2003-03-05 09:07:03' ../right/deep/Note.MD");
    ExpectDialog([this](QWidget& form) {
        Type("*.md");
        Press("Return");
        const auto& rows = *Child<QTableView>(form, "ResultsView").model();
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_EQ(rows.index(0, 0).data().toString(), ToQString(Sandbox / "right/deep/Note.MD"));
        EXPECT_EQ(rows.index(0, 1).data().toString(), "5");
        EXPECT_EQ(rows.index(0, 2).data().toString(), "03/05/03 09:07:02");
        Click(form, "GoToButton");
        Press("Esc");
    });
    ExpectMessage("There are no selected files!");
    Press("Tab Alt+F7");
    EXPECT_EQ(GetCurrentDir(), Sandbox / "right");

    ExpectDialog([](QWidget& form) {
        EXPECT_EQ(TextOf(form, "MaskEdit"), "*.*");
        Press("Tab Tab Space");
        Click(form, "GoToButton");
    });
    Press("Alt+F7");
    EXPECT_EQ(Right().CurrentItem().Name, "Note.MD");
    EXPECT_EQ(GetCurrentDir(), Sandbox / "right/deep");
}

TEST_F(FindFile, ShowsTheLargestSizeWhole) {
    Start({{"right/small", "1"}});
    Shell("truncate -s 5368709120 ../right/big.iso");
    ExpectDialog([this](QWidget& form) {
        Press("Tab");
        Type(Sandbox / "right");
        Press("Return");
        const auto& view = Child<QTableView>(form, "ResultsView");
        ASSERT_EQ(view.model()->rowCount(), 2);
        const auto big = view.model()->index(view.model()->index(0, 1).data() == "1" ? 1 : 0, 1);
        EXPECT_EQ(big.data().toString(), "5368709120");
        QStyleOptionViewItem option;
        option.initFrom(&view);
        EXPECT_LE(view.itemDelegate()->sizeHint(option, big).width(), view.columnWidth(1));
        Press("Esc");
    });
    Press("Alt+F7");
}

TEST_F(FindFile, APlaceThatIsNoDirectoryIsReported) {
    Start({{"left/file", ""}});
    for (const char* place : {"", "missing", "file"}) {
        ExpectDialog([place](QWidget& form) {
            Press("Tab");
            Type(place);
            Press("Return");
            EXPECT_EQ(Child<QTableView>(form, "ResultsView").model()->rowCount(), 0);
            Press("Esc");
        });
        ExpectMessage(testing::StartsWith("Can not search in"));
        Press("Alt+F7");
    }
}

} // namespace
