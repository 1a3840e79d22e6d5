#include "platform/gui/ListView.h"
#include "shell/dialogs/InfoFormUnit.h"
#include "tests/shell/support/ShellTest.h"

#include <QFileDialog>

namespace {

class ZipCommands : public TShellTest {
protected:
    // Starts with the caret on left/Test.ZIP, made of the tree by the command.
    void StartOnArchive(const TTree& tree, const std::string& command = "zip -qr -nw ../test.zip .") {
        WriteTree("packed", tree);
        Shell("cd packed; " + command + "; mv ../test.zip ../left/Test.ZIP");
        Start();
        Press("End");
    }

    static std::string Listed(const QWidget& window) {
        const auto& rows = *Child<QTableView>(window, "ListView").model();
        QStringList lines;
        for (int row = 0; row < rows.rowCount(); ++row)
            lines << rows.index(row, 0).data().toString() + '|' + rows.index(row, 1).data().toString() + '|' +
                         rows.index(row, 2).data().toString();
        return FromQString(lines.join(' '));
    }
};

TEST_F(ZipCommands, PackTakesExactlyTheSelectionAndUpdatesOnlyOlderEntries) {
    Start({{"left/d*/.git/HEAD", "ref"},
           {"left/d*/sub/f", "old"},
           {"left/d2/no", ""},
           {"left/*", "star"},
           {"left/no", ""}});
    const auto pack = [this](const char* keys) {
        ExpectDialog([keys](QWidget&) { Press(keys); });
        Press("Down Ins Down Ins Alt+F5");
        return Shell("cd ..; rm -rf out; unzip -q right/archive.zip -d out; cat out/d*/sub/f");
    };
    pack("Return");
    EXPECT_EQ(Rows(Right()), ".. archive.zip");
    EXPECT_EQ(Shell("unzip -Z1 ../right/archive.zip | sort"), "*\nd*/.git/HEAD\nd*/sub/f\n");
    EXPECT_EQ(InfoForm->GaugeLocal->Progress(), 100);
    EXPECT_EQ(InfoForm->GaugeTotal->Progress(), 100);

    Shell("printf newer >'d*/sub/f'; touch -d tomorrow 'd*/sub/f'");
    EXPECT_EQ(pack("Return"), "newer");
    Shell("printf older >'d*/sub/f'; touch -d yesterday 'd*/sub/f'");
    EXPECT_EQ(pack("Return"), "newer");
    EXPECT_EQ(pack("Tab Up Return"), "older");
}

TEST_F(ZipCommands, PackSaysWhatItLeftOut) {
    Start({{"left/dir/fine", "1"},
           {"left/dir/locked", "2"},
           {"left/dirlink", "-> dir"},
           {"left/links/to", "-> ../dir"},
           {"left/links/broken", "-> nowhere"},
           {"left/pipes/", ""}});
    ExpectDialog([](QWidget&) { Press("Return Esc"); });
    ExpectMessage("There are no selected files!");
    Press("Alt+F5");

    Shell("chmod 0 dir/locked && mkfifo pipes/fifo");
    const TUnprivileged user;
    ExpectDialog([](QWidget&) { Press("Return"); });
    // What the walk meets comes first; files that fail to open, when they are packed.
    ExpectMessage(
        "5 files were not packed:\n\ndirlink (is a link to a directory)\nlinks/to (is a link to a "
        "directory)\ndir/locked (cannot be read)\nlinks/broken (is a broken link)\npipes/fifo (is not a "
        "regular file)");
    Press("Down Ins Ins Ins Ins Alt+F5");
    EXPECT_EQ(Shell("unzip -Z1 ../right/archive.zip"), "dir/fine\n");
}

TEST_F(ZipCommands, PackIntoASelfExtractingArchiveKeepsItsProgram) {
    const auto right = Sandbox / "right";
    Shell("mkdir -p " + right + " && cd " + right +
          " && echo old >old && zip -q t.zip old && cat /usr/bin/unzipsfx t.zip >archive.zip && zip -qA "
          "archive.zip && chmod +x archive.zip && rm old t.zip");
    Start({{"left/new", "new"}});
    ExpectDialog([](QWidget&) { Press("Return"); });
    Press("Down Alt+F5");
    const auto archive = Sandbox / "right/archive.zip";
    EXPECT_TRUE(ReadFile(archive).starts_with(ReadFile("/usr/bin/unzipsfx")));
    EXPECT_EQ(Shell("unzip -tq " + archive), "No errors detected in compressed data of " + archive + ".\n");
    EXPECT_EQ(Shell("cd " + right + " && ./archive.zip -t | tail -1"),
              "No errors detected in compressed data of ./archive.zip.\n");
    EXPECT_EQ(Shell("unzip -Z1 " + archive), "old\nnew\n");
}

TEST_F(ZipCommands, APackTargetEndingInAQuestionMarkMayNameANewArchive) {
    Start({{"left/f", "text"}, {"right/old.zip", ""}});
    ExpectDialog([this](QWidget&) {
        Press("Ctrl+A");
        Type(Sandbox / "right/?");
        ExpectDialog([this](QWidget& window) {
            auto& chooser = dynamic_cast<QFileDialog&>(window);
            EXPECT_EQ(chooser.windowTitle(), "Open a Zip File");
            EXPECT_EQ(FromQString(chooser.directory().absolutePath()), Sandbox / "right");
            EXPECT_EQ(chooser.nameFilters().value(0), "Zip Files (*.zip)");
            Type("new.zip");
            Press("Return");
        });
        Press("Return");
    });
    Press("Down Alt+F5");
    EXPECT_EQ(Shell("unzip -Z1 ../right/new.zip"), "f\n");
}

TEST_F(ZipCommands, ListingASplitArchiveDoesNotMakePackSplit) {
    Shell("head -c 1600000 /dev/urandom >left/noise; cd left; zipdriver pack -b 1000000 set.zip noise; mv "
          "set.002 z.zip");
    Start();
    ExpectDialog([](QWidget& window) {
        EXPECT_EQ(Listed(window), "noise|1600000|");
        Press("Esc");
    });
    ExpectDialog([](QWidget&) { Press("Return"); });
    Press("End Return Home Down Alt+F5");
    EXPECT_EQ(Rows(Right()), ".. archive.zip");
}

TEST_F(ZipCommands, UnpackingASplitArchiveNamesThePartThatIsMissing) {
    Shell("head -c 1600000 /dev/urandom >left/noise; cd left; zipdriver pack -b 1000000 set.zip noise; mv "
          "set.002 set.zip; rm noise set.001");
    Start();
    ExpectInput("../right");
    ExpectMessage("Cannot find set.001, part 1 of the multi-disk set");
    Press("End Alt+F9");
    EXPECT_EQ(Rows(Right()), "..");
}

TEST_F(ZipCommands, UnpackExtractsEverythingAndAsksBeforeReplacing) {
    StartOnArchive({{"a", "new"}, {"dir/b", "new"}});
    WriteFile("a", "mine");
    ExpectDialog([](QWidget&) { Press("Return"); });
    ExpectMessage("Replace existing file a?", "N");
    Press("Alt+F9");
    EXPECT_EQ(Rows(Left()), ".. dir a Test.ZIP");
    EXPECT_EQ(Shell("cat a dir/b"), "minenew");
}

TEST_F(ZipCommands, TheContentsWindowExtractsExactlyWhatIsTicked) {
    const TTree tree{{"*", "1"}, {"Read", "22"}, {"sub/", ""}, {"sub/b", "333"}, {"read", "4444"}};
    StartOnArchive(tree, "zip -q -nw ../test.zip Read read sub sub/b '*'");
    ExpectDialog([](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "ZIP - Test.ZIP");
        EXPECT_EQ(Listed(window), "*|1| b|3|sub/ Read|2| read|4|");
        Press("Space Down Space Down Space Alt+F9");
    });
    ExpectInput(Sandbox / "right");
    Press("Return");
    EXPECT_EQ(ReadTree("../right"), (TTree{{"*", "1"}, {"b", "333"}, {"Read", "22"}}));
    EXPECT_EQ(Rows(Right()), ".. * b Read");

    for (const std::string button : {"ExtrSelButton", "ExtrAllButton"}) {
        ExpectDialog([&button](QWidget& window) { Click(window, ToQString(button)); });
        ExpectInput("../" + button);
        Press("End Return");
        EXPECT_EQ(ReadTree("../" + button), tree);
    }
}

TEST_F(ZipCommands, DamagedAndEncryptedEntriesAreNamed) {
    StartOnArchive({{"fine", "1"}, {"spoilt", "CONTENT"}, {"secret", "3"}},
                   "zip -q0 ../test.zip fine spoilt; zip -qP word ../test.zip secret; "
                   "LC_ALL=C sed -i s/CONTENT/content/ ../test.zip");
    ExpectInput("../right");
    ExpectMessage("2 files were not extracted:\n\nspoilt (bad CRC)\nsecret (encrypted)");
    Press("Alt+F9");
    EXPECT_EQ(Rows(Right()), ".. fine");
}

TEST_F(ZipCommands, AnArchiveCutBehindAStoredOneListsWhatIsLeftAndSaysSo) {
    StartOnArchive(
        {{"a", "1"}, {"b", "2"}},
        "zip -q0 inner.zip a && zip -q ../whole.zip inner.zip b && head -c $(unzip -Zv ../whole.zip b | "
        "awk '/offset of local header/ { print $NF }') ../whole.zip >../test.zip");
    const auto inner = "inner.zip|" + std::to_string(FileInfo("../packed/inner.zip")->Size) + "|";
    ExpectMessage("Test.ZIP is damaged. Only some of its files can be listed.");
    ExpectDialog([inner](QWidget& window) {
        EXPECT_EQ(Listed(window), inner);
        Press("Esc");
    });
    Press("Return");
}

// As the labels do: a message is a text on lines of its own, which a name must not break.
TEST_F(ZipCommands, EveryMessageShowsTheLineBreakOfANameAsItsEscape) {
    Start({{"left/pipes/", ""}});
    Shell("mkfifo 'pipes/two\nlines'");
    ExpectDialog([](QWidget&) { Press("Return"); });
    ExpectMessage("1 file was not packed:\n\npipes/two\\nlines (is not a regular file)");
    Press("Down Alt+F5");

    ChDir(Sandbox.Path);
    StartOnArchive({{"two\nlines", "new"}});
    WriteFile("two\nlines", "mine");
    ExpectDialog([](QWidget&) { Press("Return"); });
    ExpectMessage("Replace existing file two\\nlines?", "N");
    Press("Alt+F9");

    ChDir(Sandbox.Path);
    Shell("rm 'left/two\nlines'");
    StartOnArchive({{"two\nlines", "CONTENT"}},
                   "zip -q0 ../test.zip *; LC_ALL=C sed -i s/CONTENT/content/ ../test.zip");
    ExpectInput("../right");
    ExpectMessage("1 file was not extracted:\n\ntwo\\nlines (bad CRC)");
    Press("Alt+F9");
}

TEST_F(ZipCommands, AnIncompleteArchiveListsNothingAndIsNotExtracted) {
    StartOnArchive({{"a", "1"}}, "zip -q ../test.zip a; truncate -s -22 ../test.zip");
    WriteFile("../right/appeared", "");
    ExpectDialog([](QWidget& window) {
        EXPECT_EQ(Listed(window), "");
        Press("Alt+F9 Esc");
    });
    ExpectInput("../right");
    ExpectMessage("Incomplete Zip File");
    Press("Return");
    EXPECT_EQ(Rows(Right()), ".. appeared");
}

} // namespace
