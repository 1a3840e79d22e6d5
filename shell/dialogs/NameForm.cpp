#include "shell/dialogs/NameForm.h"

#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Strings.h"

TNameForm::TNameForm(const QString& name, const QString& caption, QSize leastSize, int helpContext,
                     const QString& icon, const QString& editName, const QString& prompt)
    : TOkCancelForm(name, caption, leastSize, helpContext), NameEdit(Named<QLineEdit>(editName)) {
    setWindowIcon(Glyph(icon));
    Arrange({NewLabel("Label1", prompt, NameEdit), NameEdit});
}

std::string TNameForm::TypedName() const {
    return FromQString(NameEdit->text());
}
