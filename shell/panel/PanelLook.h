// The colours and column widths of a panel; the initial values are the defaults of the settings.
#pragma once

#include "platform/gui/Colors.h"
#include "shell/files/EntryTexts.h"

struct TPanelColors {
    TColor Color = clWindow;         // the background
    TColor CursorColor = clWindow;   // the background of the caret row
    TColor FileColor = clWindowText; // text
    TColor SelColor = clRed;         // the text of selected rows
    TColor CurrColor = clWindowText; // the text of the caret row
    TColor CurSelColor = clRed;      // the text of the caret row when it is selected
};

struct TColumnWidths {
    int NameWidth = 120;
    int ExtWidth = 30;
    int SizeWidth = 70;
    int DateWidth = 70;
    int TimeWidth = 70;
};

constexpr int WidestColumn = 10000;

// In the order of the columns.
constexpr std::array<int TColumnWidths::*, ColumnCount> Columns{
    &TColumnWidths::NameWidth, &TColumnWidths::ExtWidth, &TColumnWidths::SizeWidth, &TColumnWidths::DateWidth,
    &TColumnWidths::TimeWidth};
