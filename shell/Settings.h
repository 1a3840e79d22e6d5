// The settings file, and the colour schemes that share its COLOR section. The file is read into a plain
// record, which the main window applies, and written from one that the main window fills.
// Reading never fails: what is missing or senseless gives the default. Writing raises EIniFileException.
#pragma once

#include "shell/panel/PanelLook.h"

constexpr auto SettingsFile = "quorvel.ini";

std::string DefaultEditor();
std::string DefaultViewer(); // beside the program, so ProgramDir must be known

struct TPanelSettings {
    TColumnWidths Widths;
    TSortType SortType = TSortType::Name;
};

struct TSettings {
    std::string Editor;
    std::string Viewer;
    std::string LanguageFile;
    std::string LeftPath; // as stored, and empty when none is
    std::string RightPath;
    bool Maximized = false; // and then the four below are neither read nor written
    int Left = 20;
    int Top = 20;
    int Width = 600;
    int Height = 400;
    int LeftWidth = 300;
    std::string FontName;
    int FontSize = 10;
    TPanelColors Colors;
    TPanelSettings LeftPanel;
    TPanelSettings RightPanel;
};

TSettings ReadSettings(const std::string& fileName = SettingsFile);
void WriteSettings(const TSettings& settings, const std::string& fileName = SettingsFile);

// What the dialogs write at once.
void SavePrograms();
void SaveFont(const std::string& name, int size);
void SaveColors(const std::string& fileName, const TPanelColors& colors);

TPanelColors LoadColors(const std::string& fileName);
