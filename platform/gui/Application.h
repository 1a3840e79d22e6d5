// The application object of both programs, and the user interface that it gives to code without Qt.
#pragma once

#include "platform/UserInterface.h"

#include <QApplication>
#include <QElapsedTimer>

class TApplication : public QApplication, public TUserInterface {
public:
    // Takes the program's name only: no other argument is Qt's to interpret.
    TApplication(char* program, const QString& title);

    std::string Hint; // "short|long", about the menu item under the mouse

    TAnswer MessageBox(const TMessage& message) override;
    std::optional<std::string> ChooseFile(const TFileChoice& choice) override;
    std::optional<std::string> ChooseDirectory(const std::string& start) override;
    void SetHourglass(bool shown) override;
    void ProcessMessages() override;

    // As ProcessMessages, but the user's input waits until the work is done.
    void KeepPainting();

private:
    void ProcessOncePerFrame(QEventLoop::ProcessEventsFlags flags);

    QElapsedTimer SinceLastFrame;
};

TApplication& Application();
