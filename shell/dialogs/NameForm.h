// A dialog that asks for the name of something new, a file or a directory, under a prompt.
#pragma once

#include "shell/dialogs/OkCancelForm.h"

#include <QLineEdit>

#include <string>

class TNameForm : public TOkCancelForm {
protected:
    // Beside what every form is given: its icon, and its edit's object name and prompt.
    TNameForm(const QString& name, const QString& caption, QSize leastSize, int helpContext,
              const QString& icon, const QString& editName, const QString& prompt);

    // As typed; the edit keeps it for the next time.
    std::string TypedName() const;

private:
    QLineEdit* NameEdit;
};
