#include "shell/Settings.h"

#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Programs.h"
#include "shell/ProgramState.h"

namespace {

constexpr auto General = "GENERAL";
constexpr auto LeftSection = "LEFT PANEL";
constexpr auto RightSection = "RIGHT PANEL";

constexpr int LargestCoordinate = 16383;
constexpr int LargestFont = 200;

constexpr std::array<const char*, ColumnCount> WidthKeys{"NameWidth", "ExtWidth", "SizeWidth", "DateWidth",
                                                         "TimeWidth"};

constexpr std::pair<const char*, TColor TPanelColors::*> ColorKeys[] = {
    {"Back", &TPanelColors::Color},        {"Cursor", &TPanelColors::CursorColor},
    {"File", &TPanelColors::FileColor},    {"Selected", &TPanelColors::SelColor},
    {"Current", &TPanelColors::CurrColor}, {"CurSel", &TPanelColors::CurSelColor},
};

int ReadWithin(const TIniFile& ini, const char* section, const char* key, int fallback, int least, int most) {
    const int value = ini.ReadInteger(section, key, fallback);
    return value < least || value > most ? fallback : value;
}

void ReadBounds(const TIniFile& ini, TSettings& settings) {
    const auto place = [&](const char* key) {
        return ReadWithin(ini, General, key, 20, -LargestCoordinate, LargestCoordinate);
    };
    const auto length = [&](const char* key, int fallback) {
        return ReadWithin(ini, General, key, fallback, 1, LargestCoordinate);
    };

    settings.Maximized = ini.ReadInteger(General, "Height", 400) == 0;
    if (!settings.Maximized) {
        settings.Left = place("Left");
        settings.Top = place("Top");
        settings.Width = length("Width", 600);
        settings.Height = length("Height", 400);
    }
    settings.LeftWidth = length("LeftWidth", 300);
}

void WriteBounds(TIniFile& ini, const TSettings& settings) {
    if (!settings.Maximized) {
        ini.WriteInteger(General, "Top", settings.Top);
        ini.WriteInteger(General, "Left", settings.Left);
        ini.WriteInteger(General, "Width", settings.Width);
    }
    ini.WriteInteger(General, "Height", settings.Maximized ? 0 : settings.Height);
    ini.WriteInteger(General, "LeftWidth", settings.LeftWidth);
}

TPanelSettings ReadColumns(const TIniFile& ini, const char* section) {
    TPanelSettings panel;
    for (int column = 0; column < ColumnCount; ++column) {
        int& width = panel.Widths.*Columns[column];
        width = ReadWithin(ini, section, WidthKeys[column], width, 0, WidestColumn);
    }
    panel.SortType = static_cast<TSortType>(ReadWithin(ini, section, "SortType", 0, 0, SortTypeCount - 1));
    return panel;
}

void WriteColumns(TIniFile& ini, const char* section, const TPanelSettings& panel) {
    for (int column = 0; column < ColumnCount; ++column)
        ini.WriteInteger(section, WidthKeys[column], panel.Widths.*Columns[column]);
    ini.WriteInteger(section, "SortType", static_cast<int>(panel.SortType));
}

TPanelColors ReadColors(const TIniFile& ini) {
    TPanelColors colors;
    for (const auto& [key, color] : ColorKeys)
        if (const auto value = ini.ReadInteger("COLOR", key, colors.*color); IsColor(value))
            colors.*color = value;
    return colors;
}

void WriteColors(TIniFile& ini, const TPanelColors& colors) {
    for (const auto& [key, color] : ColorKeys)
        ini.WriteInteger("COLOR", key, colors.*color);
}

void WritePrograms(TIniFile& ini, const std::string& editor, const std::string& viewer) {
    ini.WriteString(General, "Editor", editor);
    ini.WriteString(General, "Viewer", viewer);
}

void WriteFont(TIniFile& ini, const std::string& name, int size) {
    ini.WriteInteger("FONT", "Size", size);
    ini.WriteString("FONT", "Name", name);
}

} // namespace

std::string DefaultEditor() {
    return DesktopEditor;
}

std::string DefaultViewer() {
    return ProgramDir + "qvview.exe";
}

TSettings ReadSettings(const std::string& fileName) {
    const TIniFile ini(fileName);
    TSettings settings;
    settings.Editor = ini.ReadPath(General, "Editor", DefaultEditor());
    settings.Viewer = ini.ReadPath(General, "Viewer", DefaultViewer());
    settings.LanguageFile = ini.ReadPath(General, "LanguageFile", "");
    ReadBounds(ini, settings);
    settings.FontName = ini.ReadString("FONT", "Name", DefaultFontName);
    settings.FontSize = ReadWithin(ini, "FONT", "Size", 10, 1, LargestFont);
    settings.Colors = ReadColors(ini);
    settings.LeftPanel = ReadColumns(ini, LeftSection);
    settings.RightPanel = ReadColumns(ini, RightSection);
    settings.LeftPath = ini.ReadPath(General, "LeftPath", "");
    settings.RightPath = ini.ReadPath(General, "RightPath", "");
    return settings;
}

void WriteSettings(const TSettings& settings, const std::string& fileName) {
    TIniFile ini(fileName);
    WritePrograms(ini, settings.Editor, settings.Viewer);
    ini.WriteString(General, "LeftPath", settings.LeftPath);
    ini.WriteString(General, "RightPath", settings.RightPath);
    WriteBounds(ini, settings);
    ini.WriteString(General, "LanguageFile", settings.LanguageFile);
    WriteFont(ini, settings.FontName, settings.FontSize);
    WriteColors(ini, settings.Colors);
    WriteColumns(ini, LeftSection, settings.LeftPanel);
    WriteColumns(ini, RightSection, settings.RightPanel);
    ini.UpdateFile();
}

void SavePrograms() {
    TIniFile ini(SettingsFile);
    WritePrograms(ini, EditorProgram, ViewerProgram);
    ini.UpdateFile();
}

void SaveFont(const std::string& name, int size) {
    TIniFile ini(SettingsFile);
    WriteFont(ini, name, size);
    ini.UpdateFile();
}

void SaveColors(const std::string& fileName, const TPanelColors& colors) {
    TIniFile ini(fileName);
    WriteColors(ini, colors);
    ini.UpdateFile();
}

TPanelColors LoadColors(const std::string& fileName) {
    return ReadColors(TIniFile(fileName));
}
