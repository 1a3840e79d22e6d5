// One half of the main window: a file panel with the controls above and below it.
#pragma once

#include "platform/gui/DriveCombo.h"
#include "shell/panel/Bar.h"
#include "shell/panel/FMPanel.h"

#include <QHeaderView>
#include <QToolButton>

class TSide : public QWidget {
public:
    // The name, "Left" or "Right", begins the object names of the side and of its controls.
    explicit TSide(const QString& name);

    TDriveCombo* const DriveCombo;
    QToolButton* const RootButton;
    TBar* const DirectoryPanel;
    QHeaderView* const Header;
    TFMPanel* const FMPanel;

    void ShowColumnWidths();     // sets the header's sections from the panel
    void SetActive(bool active); // colours the directory bar like a title bar
};
