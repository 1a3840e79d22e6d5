#include "shell/dialogs/PackUnit.h"

#include "platform/Paths.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Strings.h"
#include "shell/Forms.h"
#include "shell/ProgramState.h"
#include "shell/dialogs/InfoFormUnit.h"
#include "shell/main/MainUnit.h"

#include <QHBoxLayout>

TPackForm::TPackForm()
    : TOkCancelForm("PackForm", "Pack files to ZIP", {411, 169}, 408), PathEdit(Named<QLineEdit>("PathEdit")),
      OptionsGroup(
          Named<TRadioGroup>("OptionsGroup", "Options",
                             QStringList{"Overwrite all existing files", "Overwrite only older files"}, 1)),
      LevelSpin(Named<QSpinBox>("LevelSpin")) {
    setWindowIcon(Glyph("pack"));
    LevelSpin->setRange(1, 9);
    LevelSpin->setValue(9);
    auto* level = new QHBoxLayout;
    level->addWidget(NewLabel("Label2", "Pack level (1-fastest ...9-best) ", LevelSpin));
    level->addWidget(LevelSpin);
    level->addStretch();
    Arrange({NewLabel("Label1", "Add selected files to archive:", PathEdit), PathEdit, OptionsGroup, level},
            "PackButton", "Pack");
}

void TPackForm::FormActivate() {
    PathEdit->setText(ToQString(JoinPath(PackTargetPanel->Directory, "archive.zip")));
}

void TPackForm::PackButtonClick() {
    ChDir(PackSourcePanel->Directory);
    const auto selection = PackSourcePanel->GetSelectedItems();
    if (selection.empty())
        return ShowWarning("There are no selected files!", ShortTitle);
    const auto archive = FromQString(PathEdit->text());
    if (Trim(archive).empty())
        return PathEdit->setFocus(); // the engine would do nothing and call it a success

    auto& engine = MainForm->Arkvane;
    engine.SetZipName(archive);
    engine.SetMultiMode(TMultiMode::mmNone); // reading a split archive has left its mode behind
    engine.FilesList.clear();
    for (const auto& item : selection)
        engine.FilesList.push_back(item.Name);
    engine.ExactNames = true;
    engine.SetRootDir(PackSourcePanel->Directory);
    engine.SetRelativePaths(true);
    engine.Recurse = true;
    engine.PackLevel = LevelSpin->value();
    engine.ZipAction = OptionsGroup->ItemIndex() == 0 ? TZipAction::zaReplace : TZipAction::zaUpdate;

    const TScopeExit finish([this] { accept(); });
    InfoForm->Zip(engine);
}
