#include "viewer/MainUnit.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Strings.h"
#include "viewer/pictavo/Pictavo.h"

#include <QActionGroup>
#include <QMenuBar>

#include <algorithm>
#include <array>

namespace {

constexpr QSize ClientSize(530, 351);
constexpr int TextFontHeight = 13;

// Any other file opens as text, even if Image File could show it. A ".pal" file has no reader and opens here
// only to show the registry's error: it is the palette beside a CUT picture, not a picture itself.
constexpr std::array ImageExtensions{
    ".tif", ".tiff", ".fax", ".bw",  ".rgb", ".rgba", ".sgi", ".cel", ".pic", ".tga", ".vst", ".icb",
    ".vda", ".win",  ".pcx", ".pcc", ".scr", ".pcd",  ".ppm", ".pgm", ".pbm", ".cut", ".pal", ".gif",
    ".rla", ".rpf",  ".bmp", ".rle", ".dib", ".psd",  ".pdd", ".psp", ".png", ".ico", ".jpg", ".jpeg"};

bool OpensAsImage(const std::string& fileName) {
    const auto extension = ExtractFileExt(fileName);
    return std::ranges::any_of(ImageExtensions, [&](const char* each) { return SameText(each, extension); });
}

} // namespace

std::string FileNameOf(std::span<const char* const> arguments) {
    std::string name;
    for (const char* separator = ""; const char* argument : arguments)
        name.append(std::exchange(separator, " ")).append(argument);
    return name;
}

TMainForm::TMainForm(std::string viewedFileName) : ViewedFileName(std::move(viewedFileName)) {
    setObjectName("MainForm");
    setWindowTitle("QVview");
    CreateViews();
    CreateMenus();
    resize(ClientSize.grownBy({0, menuBar()->sizeHint().height(), 0, 0}));
    CentreOnScreen(*this);
    RunGuarded(&TMainForm::FormCreate, this);
}

void TMainForm::CreateViews() {
    RichEdit = Named<TTextView>("RichEdit", TextFontHeight);
    RichEdit->SetFontName("Verdana");

    Image = Named<TImage>("Image");
    ScrollBox = Named<QScrollArea>("ScrollBox");
    ScrollBox->setBackgroundRole(QPalette::Base);
    ScrollBox->setWidget(Image);

    Views = new QStackedWidget;
    for (auto* view : std::initializer_list<QFrame*>{RichEdit, ScrollBox}) {
        view->setFrameShape(QFrame::NoFrame);
        Views->addWidget(view);
    }
    setCentralWidget(Views);
}

void TMainForm::CreateMenus() {
    menuBar()->setObjectName("MainMenu");

    auto* file = AddMenu(menuBar(), "File1", "&File");
    AddMenuItem(file, "CloseFileMenu", "&Close", "Esc", this, &TMainForm::CloseFileMenuClick);

    auto* options = AddMenu(menuBar(), "Options1", "&Options");
    WinCharMenu =
        AddMenuItem(options, "WinCharMenu", "&WIN Charset", "Ctrl+A", this, &TMainForm::WinCharMenuClick);
    DOSCharMenu =
        AddMenuItem(options, "DOSCharMenu", "&DOS Charset", "Ctrl+S", this, &TMainForm::DOSCharMenuClick);
    ImageFileMenu =
        AddMenuItem(options, "ImageFileMenu", "&Image File", "Ctrl+G", this, &TMainForm::ImageFileMenuClick);
    AddSeparator(options, "N2");
    WrapOptionsMenu = AddMenuItem(options, "WrapOptionsMenu", "&Wrap text", "Ctrl+W", this,
                                  &TMainForm::WrapOptionsMenuClick);
    WrapOptionsMenu->setCheckable(true);

    auto* radioGroup = new QActionGroup(this);
    for (auto* item : {WinCharMenu, DOSCharMenu, ImageFileMenu})
        radioGroup->addAction(item)->setCheckable(true);
    // Qt moves the mark with the click; it goes back when the file did not load.
    Connect(radioGroup, &QActionGroup::triggered, this, [this] { CheckViewMenu(CheckedViewMenu); });

    auto* help = AddMenu(menuBar(), "Help1", "&Help");
    AddMenuItem(help, "ContentsHelpMenu", "Co&ntents", "F1", this, [] {}); // the viewer has no help file
    AddSeparator(help, "N1");
    AddMenuItem(help, "AboutHelpMenu", "&About", "", this, &TMainForm::AboutHelpMenuClick);
}

void TMainForm::FormCreate() {
    WrapOptionsMenu->setChecked(RichEdit->WordWrap());
    if (ViewedFileName.empty())
        return;
    if (OpensAsImage(ViewedFileName))
        ImageFileMenuClick();
    else
        WinCharMenuClick();
    setWindowTitle(PlainTitle(ViewedFileName + " - qvview"));
}

void TMainForm::WinCharMenuClick() {
    ShowText(DefaultFontName);
    CheckViewMenu(WinCharMenu);
}

void TMainForm::DOSCharMenuClick() {
    ShowText(DosFontName);
    CheckViewMenu(DOSCharMenu);
}

void TMainForm::ImageFileMenuClick() {
    ShowView(ScrollBox);
    Image->SetPicture(LoadPicture(ViewedFileName));
    CheckViewMenu(ImageFileMenu);
}

void TMainForm::WrapOptionsMenuClick() {
    RichEdit->SetWordWrap(!RichEdit->WordWrap());
    WrapOptionsMenu->setChecked(RichEdit->WordWrap());
}

void TMainForm::AboutHelpMenuClick() {
    AboutForm.ShowModal();
}

void TMainForm::CloseFileMenuClick() {
    close();
}

void TMainForm::ShowText(std::string_view fontName) {
    RichEdit->SetFontName(fontName);
    RichEdit->LoadFromFile(ViewedFileName);
    ShowView(RichEdit);
}

void TMainForm::ShowView(QWidget* view) {
    Views->setCurrentWidget(view);
    view->setFocus();
}

void TMainForm::CheckViewMenu(QAction* item) {
    CheckedViewMenu = item;
    for (auto* each : {WinCharMenu, DOSCharMenu, ImageFileMenu})
        each->setChecked(each == item);
}
