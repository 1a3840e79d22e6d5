#include "tests/shell/support/ShellTest.h"

#include "platform/IniFile.h"

#include <QAbstractButton>
#include <QAction>

#include <filesystem>

#include <gio/gio.h>

namespace {

// Waits until GIO has seen whether the desktop's application for plain text is ours: it learns of a change to
// the folder of applications from the file system's notice, on a thread of its own.
void AwaitTextApplication(bool ours) {
    EXPECT_TRUE(QTest::qWaitFor(
        [ours] {
            GAppInfo* application = g_app_info_get_default_for_type("text/plain", FALSE);
            const bool found =
                application && std::string_view(g_app_info_get_id(application)) == "notes.desktop";
            if (application)
                g_object_unref(application);
            return found == ours;
        },
        60'000));
}

std::string NamesOf(const TFileList& list) {
    std::string names;
    for (const auto& entry : list)
        names += (names.empty() ? "" : " ") + entry.Name;
    return names;
}

} // namespace

TShellTest::TShellTest() {
    setenv("XDG_CONFIG_HOME", (Sandbox / "config").c_str(), 1);
    // GLib reads this once a process, and GIO keeps what it found there until it sees the folder change: so
    // it is one folder for every test, which starts without applications and with an empty trash.
    setenv("XDG_DATA_HOME", DataHome.c_str(), 1);
    std::filesystem::create_directories(DataHome + "/applications");
    for (const auto& application : std::filesystem::directory_iterator(DataHome + "/applications"))
        std::filesystem::remove(application);
    std::filesystem::remove_all(DataHome + "/Trash");
    AwaitTextApplication(false);
    WriteTree(".", {{"left/", ""}, {"right/", ""}});
}

void TShellTest::Start(const TTree& tree, const std::string& settings) {
    WriteTree(Sandbox.Path, tree);
    WriteFile(SettingsPath, "[GENERAL]\nLeftPath=" + Sandbox / "left" + "\nRightPath=" + Sandbox / "right" +
                                '\n' + settings);
    Restart();
}

void TShellTest::Restart() {
    Forms.reset();
    ChDir(Sandbox.Path);
    Forms.emplace();
    MainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm, 60'000));
}

std::string TShellTest::Rows(const TFMPanel& panel) {
    return NamesOf(panel.FileList);
}

std::string TShellTest::Chosen(const TFMPanel& panel) {
    return NamesOf(panel.GetSelectedItems());
}

QPoint TShellTest::RowCentre(const TFMPanel& panel, const std::string& name) {
    return panel.visualRect(panel.model()->index(panel.IndexOfName(name), 0)).center();
}

std::string TShellTest::TextOf(const QObject& parent, const QString& control) {
    return FromQString(Child<QObject>(parent, control).property("text").toString());
}

void TShellTest::Choose(const QString& menuItem) {
    Child<QAction>(*FrontWindow(), menuItem).trigger();
}

void TShellTest::Click(const QObject& parent, const QString& button) {
    QTest::mouseClick(&Child<QAbstractButton>(parent, button), Qt::LeftButton);
}

std::string TShellTest::Setting(const char* section, const char* key) const {
    return TIniFile(SettingsPath).ReadString(section, key, "(none)");
}

std::string TShellTest::NewRecorder(const std::string& name) const {
    auto path = Sandbox / name;
    WriteFile(path, "#!/bin/sh\ncd " + Sandbox.Path +
                        "; printf '[%s]' \"${OLDPWD##*/}\" \"$@\" >note; mv note noted\n");
    SetFileMode(path, 0755);
    return path;
}

void TShellTest::InstallTextApplication() const {
    WriteFile(DataHome + "/applications/notes.desktop",
              "[Desktop Entry]\nType=Application\nName=Notes & Co\nMimeType=text/plain;\nExec=" +
                  NewRecorder("notes") + " %f\n");
    WriteFile(DataHome + "/applications/mimeapps.list",
              "[Default Applications]\ntext/plain=notes.desktop\n[Added "
              "Associations]\ntext/plain=notes.desktop;\n");
    AwaitTextApplication(true);
}

std::string TShellTest::Recorded() const {
    const auto path = Sandbox / "noted";
    EXPECT_TRUE(QTest::qWaitFor([&path] { return FileExists(path); }, 60'000));
    auto note = ReadFile(path);
    DeleteFile(path);
    return note;
}
