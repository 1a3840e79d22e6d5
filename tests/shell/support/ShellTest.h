// The fixture of the file manager's window tests: all its real windows, with the panels in the directories
// left/ and right/ of the sandbox, and settings of their own.
#pragma once

#include "platform/Files.h"
#include "shell/Forms.h"
#include "shell/ProgramState.h"
#include "shell/main/MainUnit.h"
#include "tests/support/gui/WindowTest.h"

#include <QTest>

#include <cstdlib>

class TShellTest : public TWindowTest {
protected:
    TShellTest();

    // Writes the tree into the sandbox and starts; the further settings continue the GENERAL section.
    void Start(const TTree& tree = {}, const std::string& settings = "");
    void Restart(); // with the settings file as it stands

    static TFMPanel& Left() { return *MainForm->LeftFMPanel; }
    static TFMPanel& Right() { return *MainForm->RightFMPanel; }
    static std::string Rows(const TFMPanel& panel);   // the names, separated by blanks
    static std::string Chosen(const TFMPanel& panel); // likewise, those that a command would take
    static QPoint RowCentre(const TFMPanel& panel, const std::string& name);
    static std::string TextOf(const QObject& parent, const QString& control);
    static void Choose(const QString& menuItem);
    static void Click(const QObject& parent, const QString& button);

    std::string Setting(const char* section, const char* key) const;

    // Makes a program that only notes its directory and its arguments, each in brackets, and returns its
    // path.
    std::string NewRecorder(const std::string& name) const;
    // Makes such a program the desktop's application for plain text.
    void InstallTextApplication() const;
    // Waits for the next note.
    std::string Recorded() const;

    const std::string SettingsPath = Sandbox / "config/quorvel/quorvel.ini";
    const std::string DataHome = std::string(std::getenv("HOME")) + "/data"; // the desktop's, with the trash

private:
    std::optional<TForms> Forms;
};
