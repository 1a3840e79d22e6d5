#include "shell/dialogs/RenameFileUnit.h"

#include "platform/FileCopy.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"

#include <QHBoxLayout>

TRenameFileForm::TRenameFileForm()
    : TOkCancelForm("RenameFileForm", "Rename file", {335, 102}, 407),
      FileNameLabel(NewLabel("FileNameLabel", "")), FileNameEdit(Named<QLineEdit>("FileNameEdit")) {
    setWindowIcon(Glyph("rename"));
    auto* oldName = Named<QWidget>("Panel1");
    auto* row = new QHBoxLayout(oldName);
    row->setContentsMargins({});
    row->addWidget(NewLabel("Label1", "Rename file: "));
    row->addWidget(FileNameLabel, 1);
    Arrange({oldName, NewLabel("Label2", "To file:", FileNameEdit), FileNameEdit});
}

bool TRenameFileForm::ShowFor(const TFileEntry& item) {
    Item = item;
    return ShowModal();
}

void TRenameFileForm::FormActivate() {
    constexpr int widestName = 520;
    FileNameLabel->setText(
        fontMetrics().elidedText(ToQString(VisibleText(Item.Name)), Qt::ElideMiddle, widestName));
    FileNameEdit->setText(ToQString(Item.Name));
}

void TRenameFileForm::OkButtonClick() {
    const auto name = FromQString(FileNameEdit->text());
    if (name != Item.Name && !MoveFile(Item.Name, name))
        ShowWarning("Sorry! Can not rename!", ShortTitle);
    accept();
}
