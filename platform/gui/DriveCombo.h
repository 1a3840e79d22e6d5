// A combo box of the mounted volumes. Its list is read when it drops down.
#pragma once

#include <QComboBox>

#include <functional>

class TDriveCombo : public QComboBox {
public:
    TDriveCombo();

    std::function<void()> OnEnterKey; // while the list is closed; in the open list, Enter activates an item

    std::string Drive() const; // the chosen volume's mount point
    void SetDriveOf(const std::string& path);

    void showPopup() override;

private:
    void keyPressEvent(QKeyEvent* event) override;
    void Fill(const std::string& chosen);
};
