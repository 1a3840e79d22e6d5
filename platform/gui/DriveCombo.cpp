#include "platform/gui/DriveCombo.h"

#include "platform/Volumes.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Handlers.h"
#include "platform/gui/Strings.h"

#include <QKeyEvent>

TDriveCombo::TDriveCombo() {
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
}

std::string TDriveCombo::Drive() const {
    return FromQString(currentData().toString());
}

void TDriveCombo::SetDriveOf(const std::string& path) {
    Fill(Volumes().VolumeOf(path).MountPoint);
}

void TDriveCombo::showPopup() {
    Fill(Drive());
    QComboBox::showPopup();
}

void TDriveCombo::keyPressEvent(QKeyEvent* event) {
    if (OnEnterKey && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        RunGuarded(OnEnterKey);
    else
        QComboBox::keyPressEvent(event);
}

void TDriveCombo::Fill(const std::string& chosen) {
    clear();
    for (const auto& volume : Volumes().List()) {
        addItem(Glyph("drive"), VisibleText(ToQString(volume.MountPoint)), ToQString(volume.MountPoint));
        if (volume.MountPoint == chosen)
            setCurrentIndex(count() - 1);
    }
}
