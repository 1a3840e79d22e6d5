// The settings file, and the colour schemes that share its COLOR section.
// Reading never fails: what is missing or senseless gives the default. Writing raises EIniFileException.
#pragma once

#include "shell/panel/PanelLook.h"

class TFMPanel;
class TMainForm;

constexpr auto SettingsFile = "quorvel.ini";

std::string DefaultEditor();
std::string DefaultViewer();

void LoadSettings(TMainForm& form);
void SaveSettings(const TMainForm& form);

// What the dialogs write at once.
void SavePrograms();
void SaveFont(const TFMPanel& panel);
void SaveColors(const std::string& fileName, const TPanelColors& colors);

TPanelColors LoadColors(const std::string& fileName);
