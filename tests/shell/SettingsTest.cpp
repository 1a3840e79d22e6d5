#include "tests/shell/support/ShellTest.h"

namespace {

class Settings : public TShellTest {
protected:
    std::string Defaults() const {
        const std::string panel =
            "NameWidth=120\nExtWidth=30\nSizeWidth=70\nDateWidth=70\nTimeWidth=70\nSortType=0\n";
        return "[GENERAL]\nEditor=notepad.exe\nViewer=" + ProgramDirectory() +
               "qvview.exe\nLeftPath=" + Sandbox.Path + "\nRightPath=" + Sandbox.Path +
               "\nTop=20\nLeft=20\nWidth=600\nHeight=400\nLeftWidth=300\nLanguageFile=\n"
               "[FONT]\nSize=10\nName=MS Sans Serif\n"
               "[COLOR]\nBack=-2147483643\nCursor=-2147483643\nFile=-2147483640\nSelected=255\n"
               "Current=-2147483640\nCurSel=255\n"
               "[LEFT PANEL]\n" +
               panel + "[RIGHT PANEL]\n" + panel;
    }

    std::string AfterARunWith(std::string settings, const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            const auto start = settings.find('\n' + line.substr(0, line.find('=') + 1)) + 1;
            settings.replace(start, settings.find('\n', start) - start, line);
        }
        WriteFile(SettingsPath, settings);
        Written = settings;
        Restart();
        Choose("mnuFileExit");
        return ReadFile(SettingsPath);
    }

    std::string Written;
};

using SettingsFile = TSandboxTest;

TEST_F(SettingsFile, IsReadAndWrittenWithoutAWindow) {
    ProgramDir = "/opt/quorvel/";
    WriteFile("quorvel.ini", "[GENERAL]\nHeight=0\n; a note\nTop=77\n[COLOR]\nFile=-2147483000\nBack=255\n"
                             "[RIGHT PANEL]\nSortType=2\nSizeWidth=99999\n");
    auto settings = ReadSettings(Sandbox / "quorvel.ini");
    EXPECT_TRUE(settings.Maximized);
    EXPECT_EQ(settings.Top, 20);
    EXPECT_EQ(settings.Viewer, "/opt/quorvel/qvview.exe");
    EXPECT_EQ(settings.Colors.Color, 255);
    EXPECT_EQ(settings.Colors.FileColor, clWindowText);
    EXPECT_EQ(settings.RightPanel.SortType, TSortType::Size);
    EXPECT_EQ(settings.RightPanel.Widths.SizeWidth, 70);

    settings.LeftPath = "/l";
    settings.LeftPanel.SortType = TSortType::Time;
    WriteSettings(settings, Sandbox / "quorvel.ini");
    const std::string panel = "NameWidth=120\nExtWidth=30\nSizeWidth=70\nDateWidth=70\nTimeWidth=70\n";
    EXPECT_EQ(
        ReadFile("quorvel.ini"),
        "[GENERAL]\nHeight=0\n; a note\nTop=77\nEditor=notepad.exe\nViewer=/opt/quorvel/qvview.exe\n"
        "LeftPath=/l\nRightPath=\nLeftWidth=300\nLanguageFile=\n"
        "[COLOR]\nFile=-2147483640\nBack=255\nCursor=-2147483643\nSelected=255\nCurrent=-2147483640\n"
        "CurSel=255\n"
        "[RIGHT PANEL]\nSortType=2\nSizeWidth=70\nNameWidth=120\nExtWidth=30\nDateWidth=70\nTimeWidth=70\n"
        "[FONT]\nSize=10\nName=MS Sans Serif\n"
        "[LEFT PANEL]\n" +
            panel + "SortType=4\n");
}

TEST_F(Settings, TheFirstRunWritesEveryDefault) {
    Restart();
    Choose("mnuFileExit");
    EXPECT_FALSE(MainForm->isVisible());
    EXPECT_EQ(ReadFile(SettingsPath), Defaults());
}

TEST_F(Settings, EveryValueSurvivesARun) {
    const auto after =
        AfterARunWith(Defaults() + "; a note\n",
                      {"Editor=vi", "LeftPath=" + Sandbox / "left", "RightPath=/", "Top=31", "Left=42",
                       "Width=700", "Height=500", "LeftWidth=250", "Size=12", "Name=Serif", "Cursor=99",
                       "File=-2147483624", "ExtWidth=0", "SortType=4"});
    EXPECT_EQ(after, Written);
    EXPECT_EQ(MainForm->LeftPanel->Header->sectionSize(1), 0);
}

TEST_F(Settings, NonsenseGivesTheDefaults) {
    EXPECT_EQ(
        AfterARunWith(Defaults(), {"LeftPath=/no/such", "RightPath=", "Top=2000000000", "Width=abc",
                                   "Height=-1", "LeftWidth=99999999999", "Size=0", "Back=red",
                                   "File=-2147483000", "CurSel=-2147483384", "NameWidth=-5", "SortType=7"}),
        Defaults());
}

TEST_F(Settings, AMaximisedWindowKeepsItsEarlierBounds) {
    const auto after = AfterARunWith(Defaults(), {"Height=0", "Top=77", "Width=555", "LeftWidth=400"});
    EXPECT_TRUE(MainForm->isMaximized());
    EXPECT_EQ(after, Written);
}

TEST_F(Settings, ADirectoryNameCannotSetTheEditor) {
    Start({{"left/x\nEditor=evil/", ""}, {"right/ blank /", ""}});
    Press("Down Return Tab Down Return");
    Choose("mnuFileExit");
    EXPECT_THAT(ReadFile(SettingsPath), testing::Not(testing::HasSubstr("evil")));
    Restart();
    EXPECT_EQ(Left().Directory, Sandbox.Path);
    EXPECT_EQ(Right().Directory, Sandbox / "right/ blank ");
}

TEST_F(Settings, TheWindowStaysOpenWhenTheyCannotBeWritten) {
    Start();
    SetFileMode(SettingsPath, 0400);
    const TUnprivileged user;
    ExpectMessage("Unable to write to " + SettingsPath);
    Choose("mnuFileExit");
    EXPECT_TRUE(MainForm->isVisible());
}

} // namespace
