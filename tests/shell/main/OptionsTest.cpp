#include "platform/gui/Help.h"
#include "tests/shell/support/ShellTest.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QSpinBox>
#include <QTextBrowser>

namespace {

using Options = TShellTest;

std::string HelpText(const QWidget& owner) {
    for (const auto* browser : owner.findChildren<QTextBrowser*>())
        if (browser->isVisible())
            return FromQString(browser->toPlainText());
    return "(no help window)";
}

TEST_F(Options, GeneralSettingsAreWrittenAtOnceButOnlyOnOk) {
    Start({}, "Viewer=other");
    ExpectDialog([](QWidget&) {
        Type("my-editor -n");
        Press("Esc");
    });
    Choose("mnuOptGenSettings");
    EXPECT_EQ(EditorProgram, "notepad.exe");

    ExpectDialog([](QWidget& form) {
        Click(form, "DefViewButton");
        Click(form, "OkButton");
    });
    Choose("mnuOptGenSettings");
    EXPECT_EQ(Setting("GENERAL", "Editor"), "my-editor -n");
    EXPECT_EQ(Setting("GENERAL", "Viewer"), ProgramDirectory() + "qvview.exe");
}

TEST_F(Options, PanelSettingsChangeOneSide) {
    Start({{"right/a.z", ""}, {"right/b.y", ""}});
    for (const char* button : {"CancelButton", "OkButton"}) {
        EXPECT_EQ(Rows(Right()), ".. a.z b.y");
        ExpectDialog([button](QWidget& form) {
            EXPECT_EQ(Child<QSpinBox>(form, "NameSpin").value(), 120);
            Type("200");
            Press("Tab Tab Tab Tab Tab Down");
            Click(form, button);
        });
        Choose("mnuRghtSettings");
    }
    EXPECT_EQ(Rows(Right()), ".. b.y a.z");
    EXPECT_EQ(MainForm->RightPanel->Header->sectionSize(0), 200);
    EXPECT_EQ(MainForm->LeftPanel->Header->sectionSize(0), 120);

    // Ok reads the directory again even when nothing changed.
    WriteFile("../right/c.x", "");
    ExpectDialog([](QWidget& form) { Click(form, "OkButton"); });
    Choose("mnuRghtSettings");
    EXPECT_EQ(Rows(Right()), ".. c.x b.y a.z");
}

TEST_F(Options, TheFontSetsTheRowHeightOfBothPanels) {
    Start();
    EXPECT_EQ(Right().sizeHintForRow(0), 17);
    ExpectDialog([](QWidget& dialog) {
        dynamic_cast<QFontDialog&>(dialog).setCurrentFont(QFont("Liberation Mono", 18));
        Press("Return");
    });
    Choose("mnuOptFont");
    EXPECT_EQ(Right().visualRect(Right().currentIndex()).height(), 31);
    EXPECT_EQ(Setting("FONT", "Name") + Setting("FONT", "Size"), "Liberation Mono18");
}

TEST_F(Options, ColorsAreChosenSavedAndLoaded) {
    Start({{"garbage.qvp", std::string("\0\xFF[COLOR\n=", 10)}});
    const auto background = [] { return Right().grab().toImage().pixelColor(100, 100); };
    const auto plain = background();
    for (const char* button : {"CancelButton", "OkButton"}) {
        EXPECT_EQ(background(), plain);
        ExpectDialog([button](QWidget& form) {
            Click(form, "ChangeBack");
            Click(form, button);
        });
        ExpectDialog([](QWidget& picker) {
            dynamic_cast<QColorDialog&>(picker).setCurrentColor(QColor(1, 2, 3));
            Press("Return");
        });
        Choose("mnuOptSelColors");
    }
    EXPECT_EQ(background(), QColor(1, 2, 3));
    EXPECT_EQ(Setting("COLOR", "Back"), "197121");

    ExpectInput(Sandbox / "night");
    Choose("mnuOptSaveScheme");
    EXPECT_EQ(ReadFile(Sandbox / "night.qvp"), "[COLOR]\nBack=197121\nCursor=-2147483643\nFile=-2147483640\n"
                                               "Selected=255\nCurrent=-2147483640\nCurSel=255\n");

    for (const auto& [scheme, back] : {std::pair("garbage.qvp", "-2147483643"), {"night.qvp", "197121"}}) {
        ExpectInput(Sandbox / scheme);
        Choose("mnuOptLoadScheme");
        EXPECT_EQ(Setting("COLOR", "Back"), back);
    }
    EXPECT_EQ(background(), QColor(1, 2, 3));
}

TEST_F(Options, EveryDialogHasItsHelpTopic) {
    Start({{"left/file", ""}});
    Press("End");
    const std::pair<const char*, const char*> topics[] = {
        {"mnuFileNew", "New file"},
        {"mnuFileRename", "Rename file"},
        {"mnuFilePack", "Pack files"},
        {"mnuCmndMkDir", "New directory"},
        {"mnuCmndFindFile", "Find file"},
        {"mnuOptGenSettings", "General settings"},
        {"mnuOptFont", "Font"},
        {"mnuOptSelColors", "Colors"},
        {"mnuOptLoadScheme", "Loading"},
        {"mnuOptSaveScheme", "Saving"},
        {"mnuLftSettings", "Panel settings"},
        {"mnuRghtSettings", "Panel settings"},
        {"mnuHlpAbout", "About"},
    };
    for (const auto& topic : topics) {
        ExpectDialog([&topic](QWidget& dialog) {
            dialog.findChild<QWidget*>("HelpButton") ? Click(dialog, "HelpButton") : Press("F1");
            EXPECT_THAT(HelpText(dialog), testing::StartsWith(topic.second));
            Press("Esc");
        });
        Choose(topic.first);
    }

    Press("F1");
    EXPECT_THAT(HelpText(*MainForm), testing::StartsWith("Quorvel\nTwo panels"));
    HelpFile = "missing.hlp";
    ExpectMessage(testing::HasSubstr("missing.hlp"));
    Press("F1");
}

} // namespace

TEST_F(Options, SchemesAreKeptBesideTheSettingsWhenTheProgramDirectoryIsNotTheUsers) {
    Start({{"installed/quorvel", ""}});
    Shell("chmod 555 '" + Sandbox / "installed" + "'");
    const TUnprivileged user;
    const auto programDir = std::exchange(ProgramDir, Sandbox / "installed/");
    for (const char* item : {"mnuOptSaveScheme", "mnuOptLoadScheme"}) {
        ExpectDialog([this](QWidget& dialog) {
            EXPECT_EQ(FromQString(dynamic_cast<QFileDialog&>(dialog).directory().absolutePath()),
                      Sandbox / "config/quorvel");
            Press("Esc");
        });
        Choose(item);
    }
    ProgramDir = programDir;
}
