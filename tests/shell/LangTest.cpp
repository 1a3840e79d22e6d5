#include "platform/IniFile.h"
#include "platform/gui/RadioGroup.h"
#include "shell/dialogs/PanelSettingsUnit.h"
#include "tests/shell/support/ShellTest.h"

#include <set>

namespace {

using testing::ElementsAre;

class Lang : public TShellTest {
protected:
    // Every text of every window, read without the translator's help.
    static std::set<std::string> ShownTexts() {
        std::set<std::string> texts;
        for (auto* window : QApplication::topLevelWidgets()) {
            texts.insert(FromQString(window->windowTitle()));
            for (const auto* control : window->findChildren<QObject*>())
                for (const char* property : {"text", "title", "toolTip", "Items"})
                    texts.insert(FromQString(control->property(property).toStringList().join(';')));
        }
        return texts;
    }

    static std::vector<std::string> Messages() {
        return {MsgNoSelectedFiles, MsgCopyTo,         MsgMoveTo,        MsgDeleteQuery,
                MsgCopyWait,        MsgMoveWait,       MsgDeleteWait,    MsgAborted,
                MsgDriveNotFound,   MsgViewerNotFound, MsgEditorNotFound};
    }

    void SelectLanguage(const std::string& path) {
        ExpectInput(path);
        Choose("SelectLanguage");
    }

    const std::string EnglishFile = ProgramDirectory() + "Language/English.lng";
};

TEST_F(Lang, EnglishIsCompleteAndSaysWhatTheProgramDoes) {
    Start();
    const auto builtIn = ShownTexts();
    const TIniFile english(EnglishFile);
    ASSERT_EQ(MainForm->Language.Properties.size(), 124U);
    for (const auto& path : MainForm->Language.Properties)
        EXPECT_TRUE(builtIn.contains(english.ReadString("Translations", path, "(missing)"))) << path;
    for (const auto& message : Messages())
        EXPECT_EQ(english.ReadString("Messages", message, ""), message);

    SelectLanguage(EnglishFile);
    EXPECT_EQ(ShownTexts(), builtIn) << "a path leads to the wrong control";
}

TEST_F(Lang, EveryPathAndMessageIsTranslated) {
    Start();
    const auto english = Messages();
    TIniFile file(Sandbox / "ru.lng");
    for (const auto& path : MainForm->Language.Properties)
        file.WriteString("Translations", path, "я" + path);
    for (const auto& message : english)
        file.WriteString("Messages", message, "я" + message);
    file.UpdateFile();

    SelectLanguage(Sandbox / "ru.lng");
    Choose("mnuFileExit");
    Restart();
    const auto shown = ShownTexts();
    for (const auto& path : MainForm->Language.Properties)
        EXPECT_TRUE(shown.contains("я" + path)) << path;
    for (std::size_t index = 0; index < english.size(); ++index)
        EXPECT_EQ(Messages()[index], "я" + english[index]);

    ExpectMessage("яThere are no selected files");
    Press("F5");
}

TEST_F(Lang, ARadioGroupKeepsItsChoicesWhateverTheFileSays) {
    Start();
    auto& group = Child<TRadioGroup>(*PanelSettingsForm, "SortGroup");
    group.SetItemIndex(4);
    const std::pair<std::string, const char*> cases[] = {
        {" a ;; c;", "a|By extension|c|By date|By time"},
        {"1;2;3;4;5;6;7", "1|2|3|4|5"},
        {"", "1|2|3|4|5"},
    };
    for (const auto& [items, shown] : cases) {
        WriteFile(Sandbox / "x.lng", "[translations]\npanelsettingsform.sortgroup.items=" + items);
        SelectLanguage(Sandbox / "x.lng");
        EXPECT_EQ(group.Items().join('|'), shown);
        EXPECT_EQ(group.ItemIndex(), 4);
    }
}

TEST_F(Lang, ABadFileChangesNothing) {
    Start();
    const auto builtIn = ShownTexts();
    Shell("cd ..; touch empty; head -c 300000 " + ProgramDirectory() +
          "quorvel >binary; truncate -s 8G huge; mkfifo pipe");
    for (const char* name : {"empty", "binary", "huge", "pipe", "missing"}) {
        MainForm->Language.LanguageFile = Sandbox / name;
        MainForm->Language.Translate();
        EXPECT_EQ(MainForm->Language.GetMessageText("Drive not found"), "Drive not found");
    }
    EXPECT_EQ(ShownTexts(), builtIn);
}

TEST_F(Lang, EventsAndIntegerProperties) {
    Start({{"x.lng", "[Translations]\n=x\nNo.Such.Caption=x\nMainForm . CommandEdit . MAXLENGTH=$10\n"
                     "MainForm.mnuHelp.Caption=Hilfe\nMainForm.minimumWidth=wide"}});
    std::vector<std::string> events;
    TLanguage language;
    language.LanguageFile = Sandbox / "x.lng";
    language.Properties = {"", " ", "No.Such.Caption", "MainForm . CommandEdit . MAXLENGTH",
                           "MainForm.mnuHelp.Caption"};
    language.OnBeforeTranslation = [&] { events.emplace_back("before"); };
    language.OnAfterTranslation = [&] { events.emplace_back("after"); };
    language.OnTranslate = [&](QObject&, const std::string& property, const std::string& old,
                               std::string& value) {
        events.push_back(property + ':' + old);
        value += '0';
    };
    language.Translate();
    EXPECT_THAT(events, ElementsAre("before", "MAXLENGTH:", "Caption:Help", "after"));
    EXPECT_EQ(MainForm->CommandEdit->maxLength(), 256);

    language.Properties = {"MainForm.minimumWidth"};
    EXPECT_THAT([&] { language.Translate(); },
                testing::ThrowsMessage<EConvertError>("'wide0' is not a valid integer value"));
}

} // namespace
