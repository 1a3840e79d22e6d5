#include "shell/dialogs/PackUnit.h"

#include "platform/Paths.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "platform/gui/Controls.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"
#include "shell/dialogs/InfoFormUnit.h"
#include "shell/panel/FMPanel.h"
#include "zip/Arkvane.h"

#include <QHBoxLayout>

TPackForm::TPackForm(TArkvane& engine, TInfoForm& progress)
    : TOkCancelForm("PackForm", "Pack files to ZIP", {411, 169}, 408), Engine(engine), Progress(progress),
      PathEdit(Named<QLineEdit>("PathEdit")),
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

bool TPackForm::ShowFor(const TFMPanel& source, const TFMPanel& target) {
    Source = &source;
    Target = &target;
    return ShowModal();
}

void TPackForm::FormActivate() {
    PathEdit->setText(ToQString(JoinPath(Target->Directory, "archive.zip")));
}

void TPackForm::PackButtonClick() {
    ChDir(Source->Directory);
    const auto selection = Source->GetSelectedItems();
    if (selection.empty())
        return ShowWarning("There are no selected files!", ShortTitle);
    const auto archive = FromQString(PathEdit->text());
    if (Trim(archive).empty())
        return PathEdit->setFocus(); // the Engine would do nothing and call it a success

    Engine.SetZipName(archive);
    Engine.SetMultiMode(TMultiMode::mmNone); // reading a split archive has left its mode behind
    Engine.FilesList.clear();
    for (const auto& item : selection)
        Engine.FilesList.push_back(item.Name);
    Engine.ExactNames = true;
    Engine.SetRootDir(Source->Directory);
    Engine.SetRelativePaths(true);
    Engine.Recurse = true;
    Engine.PackLevel = LevelSpin->value();
    Engine.ZipAction = OptionsGroup->ItemIndex() == 0 ? TZipAction::zaReplace : TZipAction::zaUpdate;

    const TScopeExit finish([this] { accept(); });
    Progress.Zip(Engine);
}
