#include "tests/shell/support/ShellTest.h"

#include <QAbstractItemView>

namespace {

using Navigation = TShellTest;

const TTree ThreeFiles{{"left/a.z", "1"}, {"left/b.y", "333"}, {"left/c.x", "22"}};

TEST_F(Navigation, TabMovesBetweenThePanelsAndTheCurrentDirectoryFollows) {
    Start();
    for (const char* side : {"left", "right", "left"}) {
        EXPECT_EQ(dynamic_cast<TFMPanel&>(*MainForm->focusWidget()).Directory, Sandbox / side);
        EXPECT_EQ(GetCurrentDir(), Sandbox / side);
        EXPECT_EQ(TextOf(*MainForm, "CommandEdit"), Sandbox / side);
        Press("Tab");
    }
}

TEST_F(Navigation, KeysMoveTheCaretApartFromTheSelection) {
    Start(ThreeFiles);
    const struct {
        const char *Keys, *Caret, *Chosen;
    } steps[] = {
        {"Home", "..", ""},      {"Down", "a.z", "a.z"},          {"Home Ins Ins", "b.y", "a.z"},
        {"End", "c.x", "a.z"},   {"Ins", "c.x", "a.z c.x"},       {"PgUp Ctrl+A", "..", "a.z c.x"},
        {"B", "b.y", "a.z c.x"}, {"Space", "b.y", "a.z b.y c.x"}, {"PgDown Ins Shift+Up", "b.y", "a.z b.y"},
    };
    for (const auto& step : steps) {
        Press(step.Keys);
        EXPECT_EQ(Left().CurrentItem().Name, step.Caret) << step.Keys;
        EXPECT_EQ(Chosen(Left()), step.Chosen) << step.Keys;
    }
    EXPECT_EQ(TextOf(*MainForm, "LeftFilePanel"), "b.y- size:3 bytes.");
}

TEST_F(Navigation, AnyDirectoryIsEnteredAndLeftWithTheCaretOnIt) {
    const std::vector<std::string> names{" blank ",    "\"q\" & <b>", "-dash",
                                         "two\nlines", "Привет",      "latin\xE9"};
    for (const auto& name : names)
        WriteFile("left/" + name + "/inside", "");
    Start();
    for (const auto& name : names) {
        Left().SetItemIndex(Left().IndexOfName(name));
        Press("Return");
        EXPECT_EQ(Rows(Left()), ".. inside");
        EXPECT_EQ(TextOf(*MainForm, "LeftDirectoryPanel"), Sandbox / ("left/" + name));
        Press("Enter");
        EXPECT_EQ(Left().CurrentItem().Name, name);
    }
}

TEST_F(Navigation, AClickSelectsAndADoubleClickOpens) {
    InstallTextApplication();
    Start({{"left/a.txt", "text"}, {"left/b.txt", "text"}, {"left/c.txt", "text"}});
    const auto at = [](const char* name) {
        return Left().viewport()->mapTo(MainForm, RowCentre(Left(), name));
    };
    for (const char* name : {"a.txt", "b.txt", "a.txt"})
        QTest::mouseClick(MainForm->windowHandle(), Qt::LeftButton, {}, at(name));
    EXPECT_EQ(Chosen(Left()), "b.txt");

    QTest::mouseDClick(MainForm->windowHandle(), Qt::LeftButton, {}, at("c.txt"));
    EXPECT_EQ(Recorded(), "[left][" + Sandbox / "left/c.txt]");
    EXPECT_EQ(Chosen(Left()), "b.txt");

    // Enter does the same, and puts the panel's directory over a command being typed.
    Press("End");
    MainForm->CommandEdit->setText("half a command");
    Press("Return");
    EXPECT_EQ(Recorded(), "[left][" + Sandbox / "left/c.txt]");
    EXPECT_EQ(TextOf(*MainForm, "CommandEdit"), Sandbox / "left");
}

TEST_F(Navigation, LockedAndVanishedDirectories) {
    Start({{"left/a-locked/", ""}, {"left/b-unlisted/x", ""}, {"right/gone/too/", ""}});
    Shell("chmod 0 a-locked; chmod 100 b-unlisted");
    const TUnprivileged user;

    ExpectMessage(testing::EndsWith("a-locked: Permission denied"));
    Press("Down Return");
    EXPECT_EQ(Left().Directory, Sandbox / "left");
    ExpectMessage(testing::EndsWith("b-unlisted: Permission denied"));
    Press("Down Return");
    EXPECT_EQ(Rows(Left()), "..");
    Press("Ins Return");
    EXPECT_EQ(Left().CurrentItem().Name, "b-unlisted");

    Press("Tab Down Return Down Return Tab");
    Shell("rm -r " + Sandbox / "right/gone");
    // The other panel's directory is still the current one, and nothing must be made there.
    ExpectMessage(testing::StartsWith("Cannot enter directory"));
    Press("Tab F7 Return");
    EXPECT_EQ(Right().Directory, Sandbox / "right");
}

TEST_F(Navigation, TheHeaderSortsAndSizesItsOwnPanel) {
    Start(ThreeFiles);
    auto& header = *MainForm->LeftPanel->Header;
    for (const auto& [section, rows] :
         {std::pair(1, ".. c.x b.y a.z"), {2, ".. b.y c.x a.z"}, {0, ".. a.z b.y c.x"}}) {
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, {header.sectionPosition(section) + 15, 5});
        EXPECT_EQ(Rows(Left()), rows);
    }
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, {119, 5});
    QTest::mouseMove(header.viewport(), {159, 5});
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, {159, 5});
    EXPECT_EQ(Left().Widths().NameWidth, 160);
    EXPECT_EQ(Right().Widths().NameWidth, 120);
}

TEST_F(Navigation, DrivesAreChosenAndFollowed) {
    struct TDisks : TVolumes {
        std::string Place = GetCurrentDir();
        std::vector<TVolume> List() const override {
            return {{"/"}, {Place + "/disk"}, {Place + "/empty-tray"}};
        }
    } disks;
    Start({{"disk/sub/", ""}});

    Press("Alt+F2 Down Return");
    EXPECT_EQ(Right().Directory, Sandbox / "disk");
    EXPECT_EQ(MainForm->focusWidget(), &Right());

    ExpectMessage("Drive not found");
    Press("Alt+F2 Down Return");
    EXPECT_EQ(MainForm->RightPanel->DriveCombo->Drive(), Sandbox / "disk");

    Press("Down Return");
    Click(*MainForm, "RightRootButton");
    EXPECT_EQ(Right().Directory, Sandbox / "disk");
    Press("Return");
    EXPECT_EQ(MainForm->RightPanel->DriveCombo->Drive(), "/");
}

TEST_F(Navigation, ADriveIsShownOnOneLineAndEnteredByItsOwnName) {
    struct TDisks : TVolumes {
        std::string Place = GetCurrentDir();
        std::vector<TVolume> List() const override { return {{"/"}, {Place + "/two\nlines"}}; }
    } disks;
    Start({{"two\nlines/", ""}});
    Press("Alt+F2 Down Return");
    EXPECT_EQ(Right().Directory, Sandbox / "two\nlines");
    EXPECT_EQ(FromQString(MainForm->RightPanel->DriveCombo->currentText()), Sandbox / "two\\nlines");
}

TEST_F(Navigation, ACommandBeingTypedStaysWhenThePanelsAreReadAgain) {
    Start();
    QTest::mouseClick(MainForm->CommandEdit, Qt::LeftButton);
    Type("make all");
    ExpectInput("new");
    Press("F7");
    EXPECT_EQ(Rows(Left()), ".. new");
    auto& header = *MainForm->RightPanel->Header;
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, {header.sectionPosition(2) + 15, 5});
    EXPECT_EQ(Right().SortType, TSortType::Size);
    EXPECT_EQ(TextOf(*MainForm, "CommandEdit"), "make all");
}

TEST_F(Navigation, TheCommandLineStartsAProgramWithoutAShell) {
    Start();
    QTest::mouseClick(MainForm->CommandEdit, Qt::LeftButton);
    Type('"' + NewRecorder("my program") + R"(" "two words" $HOME; *)");
    Press("Return");
    EXPECT_EQ(Recorded(), "[left][two words][$HOME;][*]");

    ExpectMessage("There are no selected files");
    Press("F5");
}

} // namespace
