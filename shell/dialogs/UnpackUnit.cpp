#include "shell/dialogs/UnpackUnit.h"

#include "platform/Paths.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/FileIcons.h"
#include "platform/gui/Strings.h"
#include "shell/ProgramState.h"
#include "shell/dialogs/InfoFormUnit.h"
#include "zip/Arkvane.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

bool IsZipArchive(const TFileEntry& item) {
    return !item.IsDirectory && SameText(ExtractFileExt(item.Name), ".zip");
}

void UnpackZip(TArkvane& engine, TInfoForm& progress, const TFileEntry& item,
               const std::vector<std::string>& names) {
    if (!IsZipArchive(item))
        return;
    const auto target = InputQuery(ShortTitle, "Unpack files to directory:", GetCurrentDir());
    if (!target)
        return;

    engine.SetZipName(item.Name);
    engine.SetDestDir(*target);
    engine.SetRootDir(""); // left over from packing, it would be cut from the stored paths
    engine.DoAll = engine.RecreateDirs = names.empty();
    engine.FilesList = names;
    engine.ExactNames = true;
    engine.RetainAttributes = true;
    progress.UnZip(engine);
}

TZIPpanel::TZIPpanel(TArkvane& engine, TInfoForm& progress)
    : TForm("ZIPpanel", "ZIP", {414, 240}, 409), Engine(engine), Progress(progress),
      ListView(Named<TListView>("ListView",
                                std::vector<TListColumn>{{"File name", 150}, {"Size", 100}, {"Path", 150}},
                                std::bind_front(&TZIPpanel::RowText, this), true)) {
    setWindowIcon(Glyph("archive"));
    MakeResizable();
    resize(560, 360);

    auto* menuBar = Named<QMenuBar>("MainMenu");
    auto* menu = AddMenu(menuBar, "FileMenu", "File");
    AddMenuItem(menu, "ExtractSelectedFiles", "Extract selected files", "Alt+F9", this,
                &TZIPpanel::ExtractSelectedFilesClick);
    AddMenuItem(menu, "ExtractFiles", "Extract all files", "", this, &TZIPpanel::ExtractFilesClick);
    AddSeparator(menu, "N1");
    AddMenuItem(menu, "CloseZIP", "Close", "Esc", this, &TZIPpanel::CloseZIPClick);

    auto* toolBar = Named<QToolBar>("ToolBar");
    toolBar->addWidget(NewSpeedButton("ExtrSelButton", Glyph("unpack-selected"),
                                      "Extract selected files (Alt+F9)", this,
                                      &TZIPpanel::ExtractSelectedFilesClick));
    toolBar->addWidget(NewSpeedButton("ExtrAllButton", Glyph("unpack"), "Extract all files", this,
                                      &TZIPpanel::ExtractFilesClick));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->setMenuBar(menuBar);
    column->addWidget(toolBar);
    column->addWidget(ListView);
    column->addWidget(Named<QStatusBar>("StatusBar"));
}

void TZIPpanel::ShowFor(const TFileEntry& archive) {
    Archive = archive;
    ShowModal();
}

void TZIPpanel::FormShow() {
    setWindowTitle(PlainTitle("ZIP - " + Archive.Name));
    ListView->Reset(0);
    Rows.clear();

    Engine.SetZipName(Archive.Name);
    Engine.ReadZip();
    for (int index = 0; index < Engine.Count(); ++index)
        if (auto name = Engine.EntryName(index);
            !name.empty() && (Engine.EntryAttributes(index) & faDirectory) == 0)
            Rows.push_back({name, Engine.EntryPath(index), Engine.EntrySize(index), CollationKey(name)});
    std::ranges::stable_sort(Rows, {}, &TRow::SortKey);
    ListView->Reset(Rows.size());

    if (Engine.EntriesMissing())
        ShowWarning(VisibleText(Archive.Name) + " is damaged. Only some of its files can be listed.",
                    ShortTitle);
}

void TZIPpanel::ExtractFilesClick() {
    Extract({});
}

void TZIPpanel::ExtractSelectedFilesClick() {
    std::vector<std::string> names;
    for (std::size_t row = 0; row < Rows.size(); ++row)
        if (ListView->IsChecked(row))
            names.push_back(Rows[row].Path + Rows[row].Name);
    Extract(names);
}

void TZIPpanel::Extract(const std::vector<std::string>& names) {
    const TScopeExit extracted([this] {
        if (OnExtracted)
            OnExtracted();
    });
    UnpackZip(Engine, Progress, Archive, names);
    accept();
}

std::string TZIPpanel::RowText(int row, int column) const {
    const auto& entry = Rows[row];
    return column == 0 ? entry.Name : column == 1 ? std::to_string(entry.Size) : entry.Path;
}
