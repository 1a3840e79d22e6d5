#include "shell/dialogs/OperationUnit.h"
#include "tests/shell/support/ShellTest.h"

#include <QLabel>
#include <QMessageBox>
#include <QWindow>

namespace {

using FileCommands = TShellTest;

const TTree Files{{"left/a", "1"}, {"left/b", "2"}, {"left/dir/c", "345"}};

TEST_F(FileCommands, CopyMoveAndDeleteTakeTheSelectionOrElseTheCaret) {
    Start(Files);
    ExpectDialog([](QWidget&) { Press("Return"); });
    Press("Down Ins Ins F5");
    EXPECT_EQ(Rows(Right()), ".. dir a");
    EXPECT_EQ(Left().ItemIndex(), 0);
    EXPECT_EQ(Chosen(Left()), "");

    ExpectInput("dir");
    Press("End F6");
    EXPECT_EQ(ReadTree(Sandbox / "left"),
              (TTree{{"a", "1"}, {"dir/", ""}, {"dir/b", "2"}, {"dir/c", "345"}}));

    ExpectDialog([](QWidget&) { Press("Return"); });
    ExpectMessage("Overwrite file a?", "N");
    Press("End");
    Click(*MainForm, "MoveFileButton");

    ExpectMessage("Delete selected files?", "Esc");
    ExpectMessage("Delete selected files?");
    Press("Tab Down Del F8");
    EXPECT_EQ(Rows(Right()), ".. a");
    EXPECT_EQ(Rows(Left()), ".. dir a");
}

TEST_F(FileCommands, NothingHappensToTheParentRowOrWithoutATarget) {
    Start(Files);
    const auto before = ReadTree(Sandbox.Path);
    for (const char* key : {"F3", "F4", "F5", "F6", "F8", "Shift+F6"}) {
        ExpectMessage("There are no selected files");
        Press(key);
    }
    ExpectInput("");
    Press("End F6");
    EXPECT_EQ(ReadTree(Sandbox.Path), before);
    EXPECT_EQ(Left().CurrentItem().Name, "b") << "the panels were read again, so an operation ran";
}

TEST_F(FileCommands, EveryCommandWorksInADirectoryThatCannotBeRead) {
    Start({{"left/locked/secret", ""}});
    Shell("chmod 111 locked");
    const TUnprivileged user;
    ExpectMessage("Cannot read directory " + Sandbox / "left/locked" + ": Permission denied");
    Press("Down Return");
    EXPECT_EQ(Rows(Left()), "..");

    for (const char* key : {"F3", "F4", "F5", "F6", "F8", "Del", "Shift+F6"}) {
        ExpectMessage("There are no selected files");
        Press(key);
    }
    Press("Ins Ctrl+G Alt+F9");
    for (const auto& [key, what] : {std::pair("F7", "directory"), {"Shift+F4", "file"}}) {
        ExpectInput("new");
        ExpectMessage(std::string("Can not create ") + what + " new!\nProbably, the " + what +
                      " already exists.");
        Press(key);
    }
    ExpectDialog([](QWidget&) { Press("Return Esc"); });
    ExpectMessage("There are no selected files!");
    Press("Alt+F5");
    ExpectDialog([](QWidget&) { Press("Return Esc"); });
    Press("Alt+F7");

    EXPECT_EQ(Rows(Left()), "..");
    Press("Return");
    EXPECT_EQ(Left().CurrentItem().Name, "locked");
}

TEST_F(FileCommands, ARunningOperationCanOnlyBeCancelled) {
    Start(Files);
    auto& onProgress = OperationForm->FMOperation.OnGlobalDone;
    onProgress = [shown = onProgress](int percent) {
        shown(percent);
        QTest::keyClick(MainForm->windowHandle(), Qt::Key_F7);
        QTest::keyClick(MainForm->windowHandle(), Qt::Key_F8);
        EXPECT_FALSE(MainForm->close());
        QTest::keyClick(MainForm->windowHandle(), Qt::Key_Escape);
    };
    ExpectDialog([](QWidget&) { Press("Return"); });
    ExpectMessage("Abort operation?");
    ExpectMessage("Operation aborted");
    Press("Down Down Ins Ins F5");
    EXPECT_EQ(Rows(Right()), ".. a");
    EXPECT_FALSE(OperationForm->isVisible());
}

TEST_F(FileCommands, CancelStaysWithinReachBetweenFailures) {
    Start(Files);
    ExpectInput("missing");
    ExpectDialog([](QWidget& box) {
        EXPECT_EQ(dynamic_cast<QMessageBox&>(box).text(), "Could not copy file a");
        const auto& cancel = Child(*OperationForm, "CancelButton");
        QTest::mouseClick(OperationForm->windowHandle(), Qt::LeftButton, {}, cancel.geometry().center());
        Press("Return");
    });
    ExpectMessage("Abort operation?");
    ExpectMessage("Operation aborted");
    Press("Down Down Ins Ins F5");
}

TEST_F(FileCommands, ADragCopiesWhenTheOtherPanelWasTheLastUnderTheMouse) {
    Start(Files);
    const auto start = Left().viewport()->mapTo(MainForm, RowCentre(Left(), "a"));
    const auto across = Right().mapTo(MainForm, Right().rect().center());
    const auto drag = [start](QPoint over, QPoint end) {
        QTest::mousePress(MainForm->windowHandle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(MainForm->windowHandle(), over);
        QTest::mouseMove(MainForm->windowHandle(), end);
        QTest::mouseRelease(MainForm->windowHandle(), Qt::LeftButton, {}, end);
    };
    drag(across, start);
    ExpectDialog([](QWidget&) { Press("Return"); });
    drag(across, {-5, -5});
    EXPECT_EQ(Rows(Right()), ".. a");
    EXPECT_EQ(MainForm->focusWidget(), &Left());
}

TEST_F(FileCommands, ViewAndEditPassTheNameAsOneHarmlessArgument) {
    Start({{"left/-rf $(x) \"y\"", ""}},
          "Viewer=" + NewRecorder("my viewer") + ".exe\nEditor=" + NewRecorder("editor") + " -w");
    Press("Down F3");
    EXPECT_EQ(Recorded(), "[left][./-rf $(x) \"y\"]");
    Press("F4");
    EXPECT_EQ(Recorded(), "[left][-w][./-rf $(x) \"y\"]");

    NewRecorder("left/planted");
    ViewerProgram = "planted";
    EditorProgram = "";
    ExpectMessage("Viewer not found");
    ExpectMessage("Editor not found");
    Press("F3 F4");
}

TEST_F(FileCommands, NewFileMakeDirectoryAndRenameNeverReplace) {
    InstallTextApplication();
    Start({{"left/kept", "precious"}});
    const struct {
        const char *Keys, *Name, *Message, *Rows;
    } steps[] = {
        {"Shift+F4", "kept", "Can not create file kept!\nProbably, the file already exists.", ".. kept"},
        {"Shift+F4", "-new", nullptr, ".. -new kept"},
        {"F7", "kept", "Can not create directory kept!\nProbably, the directory already exists.",
         ".. -new kept"},
        {"F7", "dir", nullptr, ".. dir -new kept"},
        {"End Up Shift+F6", "kept", "Sorry! Can not rename!", ".. dir -new kept"},
        {"End Up Shift+F6", "-new", nullptr, ".. dir -new kept"},
        {"End Up Shift+F6", "dir/moved", nullptr, ".. dir kept"},
    };
    for (const auto& step : steps) {
        ExpectInput(step.Name);
        if (step.Message)
            ExpectMessage(step.Message);
        Press(step.Keys);
        EXPECT_EQ(Rows(Left()), step.Rows) << step.Keys;
    }
    EXPECT_EQ(Recorded(), "[left][" + Sandbox / "left/-new]");
    EXPECT_EQ(ReadTree("."), (TTree{{"dir/", ""}, {"dir/moved", ""}, {"kept", "precious"}}));
}

TEST_F(FileCommands, RenameMovesAFileToAnotherVolumeWholeOrNotAtAll) {
    const TTempDirectory other("/dev/shm");
    Start({{"left/dir/f", "1"}, {"left/file", "content"}, {"left/kept", "stays"}});
    ExpectInput(other / "moved");
    Press("End Up Shift+F6");
    EXPECT_EQ(Rows(Left()), ".. dir kept");
    EXPECT_EQ(ReadTree(other.Path), (TTree{{"moved", "content"}}));

    // A directory across volumes, and a file whose directory may not be written, stay where they are.
    ExpectInput(other / "dir");
    ExpectMessage("Sorry! Can not rename!");
    Press("Down Shift+F6");
    Shell("chmod 500 " + Sandbox / "left");
    const TUnprivileged user;
    ExpectInput(other / "kept");
    ExpectMessage("Sorry! Can not rename!");
    Press("End Shift+F6");
    Shell("chmod 700 " + Sandbox / "left");
    EXPECT_EQ(Rows(Left()), ".. dir kept");
    EXPECT_EQ(ReadTree(other.Path), (TTree{{"moved", "content"}}));
}

TEST_F(FileCommands, RenameShowsALineBreakOfTheNameButKeepsItInTheEdit) {
    Start({{"left/two\nlines", ""}});
    ExpectDialog([](QWidget& form) {
        const auto& label = Child<QLabel>(form, "FileNameLabel");
        EXPECT_EQ(label.text(), "two\\nlines");
        EXPECT_EQ(TextOf(form, "FileNameEdit"), "two\nlines");
        Type(TextOf(form, "FileNameEdit") + "!");
        Press("Return");
    });
    Press("Down Shift+F6");
    EXPECT_EQ(Rows(Left()), ".. two\nlines!");
}

// As the labels do: a message is a text on lines of its own, which a name must not break.
TEST_F(FileCommands, EveryMessageShowsTheLineBreakOfANameAsItsEscape) {
    const auto accept = [this] { ExpectDialog([](QWidget&) { Press("Return"); }); };
    const struct {
        TTree Tree;
        std::function<void()> Expect;
        const char* Keys;
    } cases[] = {
        {{{"left/two\nlines", "new"}, {"right/two\nlines", "old"}},
         [&] {
             accept();
             ExpectMessage("Overwrite file two\\nlines?", "N");
         },
         "Down F5"},
        {{{"left/two\nlines", "new"}, {"right/two\nlines/", ""}},
         [&] {
             accept();
             ExpectMessage("Could not copy file two\\nlines");
         },
         "Down F5"},
        {{{"left/two\nlines/f", ""}, {"right/two\nlines", ""}},
         [&] {
             accept();
             ExpectMessage("Could not create directory two\\nlines");
             ExpectMessage("Could not copy file two\\nlines/f");
         },
         "Down F5"},
        {{{"left/two\nlines", ""}, {"right/", ""}},
         [&] {
             ExpectInput("two\nlines");
             ExpectMessage("Can not create file two\\nlines!\nProbably, the file already exists.");
         },
         "Shift+F4"},
        {{{"left/two\nlines", ""}, {"right/", ""}},
         [&] {
             ExpectInput("two\nlines");
             ExpectMessage("Can not create directory two\\nlines!\nProbably, the directory already exists.");
         },
         "F7"},
        {{{"left/two\nlines", ""}, {"right/", ""}},
         [&] {
             ExpectDialog([](QWidget&) {
                 Press("Tab");
                 Type("two\nlines");
                 Press("Return Esc");
             });
             ExpectMessage(testing::HasSubstr("two\\nlines!\nIt is not a directory that can be entered."));
         },
         "Alt+F7"},
    };
    for (const auto& each : cases) {
        Shell("rm -rf " + Sandbox / "left" + ' ' + Sandbox / "right");
        Start(each.Tree);
        each.Expect();
        Press(each.Keys);
    }
}

TEST_F(FileCommands, DirectorySizeGoesToTheFileBar) {
    Start({{"left/dir/.hidden/big", std::string(1234, 'x')}, {"left/empty/", ""}, {"left/link", "-> dir"}});
    for (const char* text : {"dir- size:1,234 bytes", "empty- size:0 bytes", "link- size:1,234 bytes"}) {
        Press("Down Ctrl+G");
        QApplication::processEvents();
        EXPECT_EQ(TextOf(*MainForm, "LeftFilePanel"), text);
    }

    // A tree that cannot be read whole has no size to show.
    Shell("chmod 0 dir/.hidden");
    const TUnprivileged user;
    ExpectMessage("Could not read directory dir/.hidden");
    Press("Home Down Ctrl+G");
    QApplication::processEvents();
    EXPECT_EQ(TextOf(*MainForm, "LeftFilePanel"), "[dir]:  DIRECTORY");
}

} // namespace
