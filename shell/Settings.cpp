#include "shell/Settings.h"

#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Programs.h"
#include "shell/ProgramState.h"
#include "shell/main/MainUnit.h"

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

void ReadBounds(const TIniFile& ini, TMainForm& form) {
    const auto place = [&](const char* key) {
        return ReadWithin(ini, General, key, 20, -LargestCoordinate, LargestCoordinate);
    };
    const auto length = [&](const char* key, int fallback) {
        return ReadWithin(ini, General, key, fallback, 1, LargestCoordinate);
    };

    if (ini.ReadInteger(General, "Height", 400) == 0) {
        form.resize(600, 400);
        form.setWindowState(Qt::WindowMaximized);
    } else {
        form.move(place("Left"), place("Top"));
        form.resize(length("Width", 600), length("Height", 400));
    }
    form.Splitter->setSizes({length("LeftWidth", 300), 1});
}

void WriteBounds(TIniFile& ini, const TMainForm& form) {
    if (!form.isMaximized()) {
        ini.WriteInteger(General, "Top", form.y());
        ini.WriteInteger(General, "Left", form.x());
        ini.WriteInteger(General, "Width", form.width());
    }
    ini.WriteInteger(General, "Height", form.isMaximized() ? 0 : form.height());
    ini.WriteInteger(General, "LeftWidth", form.LeftPanel->width());
}

void ReadColumns(const TIniFile& ini, const char* section, TFMPanel& panel) {
    TColumnWidths widths;
    for (int column = 0; column < ColumnCount; ++column) {
        int& width = widths.*Columns[column];
        width = ReadWithin(ini, section, WidthKeys[column], width, 0, WidestColumn);
    }
    panel.SetWidths(widths);
    panel.SortType = static_cast<TSortType>(ReadWithin(ini, section, "SortType", 0, 0, SortTypeCount - 1));
}

void WriteColumns(TIniFile& ini, const char* section, const TFMPanel& panel) {
    for (int column = 0; column < ColumnCount; ++column)
        ini.WriteInteger(section, WidthKeys[column], panel.Widths().*Columns[column]);
    ini.WriteInteger(section, "SortType", static_cast<int>(panel.SortType));
}

// Leaves the directory current, which makes the left panel's the right panel's default.
void ReadPath(const TIniFile& ini, const char* key, TFMPanel& panel) {
    SetCurrentDir(ini.ReadPath(General, key, ""));
    panel.ReadDirectory(EnterableDirectory(".").value_or("/"));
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

void WritePrograms(TIniFile& ini) {
    ini.WriteString(General, "Editor", EditorProgram);
    ini.WriteString(General, "Viewer", ViewerProgram);
}

void WriteFont(TIniFile& ini, const TFMPanel& panel) {
    ini.WriteInteger("FONT", "Size", panel.font().pointSize());
    ini.WriteString("FONT", "Name", panel.FontName());
}

} // namespace

std::string DefaultEditor() {
    return DesktopEditor;
}

std::string DefaultViewer() {
    return ProgramDir + "qvview.exe";
}

void LoadSettings(TMainForm& form) {
    const TIniFile ini(SettingsFile);
    EditorProgram = ini.ReadPath(General, "Editor", DefaultEditor());
    ViewerProgram = ini.ReadPath(General, "Viewer", DefaultViewer());
    LanguageFileName = ini.ReadPath(General, "LanguageFile", "");
    ReadBounds(ini, form);

    const auto fontName = ini.ReadString("FONT", "Name", DefaultFontName);
    form.SetPanelFont(QFont(FontFamilyOf(fontName), ReadWithin(ini, "FONT", "Size", 10, 1, LargestFont)),
                      fontName);
    form.SetPanelColors(ReadColors(ini));
    ReadColumns(ini, LeftSection, *form.LeftFMPanel);
    ReadColumns(ini, RightSection, *form.RightFMPanel);

    // Last, so that each directory is read once, in its final order.
    ReadPath(ini, "LeftPath", *form.LeftFMPanel);
    ReadPath(ini, "RightPath", *form.RightFMPanel);
}

void SaveSettings(const TMainForm& form) {
    TIniFile ini(SettingsFile);
    WritePrograms(ini);
    ini.WriteString(General, "LeftPath", form.LeftFMPanel->Directory);
    ini.WriteString(General, "RightPath", form.RightFMPanel->Directory);
    WriteBounds(ini, form);
    ini.WriteString(General, "LanguageFile", LanguageFileName);
    WriteFont(ini, *form.LeftFMPanel);
    WriteColors(ini, form.LeftFMPanel->Colors());
    WriteColumns(ini, LeftSection, *form.LeftFMPanel);
    WriteColumns(ini, RightSection, *form.RightFMPanel);
    ini.UpdateFile();
}

void SavePrograms() {
    TIniFile ini(SettingsFile);
    WritePrograms(ini);
    ini.UpdateFile();
}

void SaveFont(const TFMPanel& panel) {
    TIniFile ini(SettingsFile);
    WriteFont(ini, panel);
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
