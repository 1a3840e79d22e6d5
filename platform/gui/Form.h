// A dialog that is made once and shown many times, centred on the screen and as large as its texts need.
#pragma once

#include <QDialog>

#include <functional>

class TForm : public QDialog {
public:
    TForm(const QString& name, const QString& caption, QSize leastSize, int helpContext = 0);

    // True when it was accepted.
    bool ShowModal();

    int HelpContext; // the topic for F1 and the Help button; 0 for none

protected:
    // Runs each time the form is about to be shown, not when the user comes back from another program.
    virtual void FormActivate() {}
    void CancelButtonClick() { reject(); }
    void HelpButtonClick();

    // Brings the form up over the front window and returns at once.
    void Show();
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

    // It keeps the size that it was given or that the user gave it, and has a maximise box.
    void MakeResizable();

private:
    void Prepare();
    void FocusFirstControl();

    QSize LeastSize;
    bool Resizable = false;
};

// A form that stays up while an operation runs. The user cannot close it, nor reach another window.
class TProgressForm : public TForm {
public:
    TProgressForm(const QString& name, const QString& caption, QSize leastSize);

    // Shows the form, runs the work, and hides the form again whatever happens.
    void ShowDuring(const std::function<void()>& work);

protected:
    void reject() override {}

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool Forwarding = false; // a key of another window to our focused control
};

// The window that a new dialog belongs over, if any is shown.
QWidget* FrontWindow();

// The border icons of a dialog: a close box alone. Where the window manager draws a minimise box all the
// same, the dialog comes straight back up, and the windows that it belongs to with it: minimised, it would
// take the whole program along and leave nothing to click that brings it back.
void GiveDialogFrame(QDialog& dialog);

void CentreOnScreen(QWidget& window);
