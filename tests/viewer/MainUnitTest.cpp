#include "viewer/MainUnit.h"

#include "tests/support/gui/WindowTest.h"
#include "viewer/PlatformClasses.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Viewer : public TWindowTest {
protected:
    void Start(const std::string& fileName) {
        Form.emplace(fileName);
        Form->show();
    }

    // The caption, the view on the screen, and the menu items that are checked.
    std::string State() const {
        auto state = Form->windowTitle() + ':';
        for (const char* view : {"RichEdit", "ScrollBox"})
            if (Child(*Form, view).isVisible())
                state += QString(' ') + view;
        for (const auto* item : Form->findChildren<QAction*>())
            if (item->isChecked())
                state += ' ' + item->objectName();
        return FromQString(state);
    }

    static std::string AllText() {
        Press("Home Ctrl+Shift+End Ctrl+C");
        return FromQString(QApplication::clipboard()->text());
    }

    TPictavo Library{PlatformClasses};
    std::optional<TMainForm> Form;
};

TEST(ViewerArguments, AreJoinedUnchangedAndUncut) {
    const std::string longName(600, 'n');
    const std::pair<std::vector<const char*>, std::string> cases[] = {
        {{}, ""},
        {{"my", "notes.txt"}, "my notes.txt"},
        {{"", " \"a\"", "-style"}, "  \"a\" -style"},
        {{longName.c_str()}, longName},
    };
    for (const auto& [arguments, name] : cases)
        EXPECT_EQ(FileNameOf(arguments), name);
}

TEST_F(Viewer, WithoutAFileTheWindowIsEmptyAndEscapeClosesIt) {
    Start("");
    EXPECT_EQ(State(), "QVview: RichEdit");
    EXPECT_EQ(Form->centralWidget()->size(), QSize(530, 351));
    Press("F1 Down End Shift+Right Esc");
    EXPECT_FALSE(Form->isVisible());
}

TEST_F(Viewer, TheExtensionChoosesTheView) {
    Shell("convert rose: rose.jpg; mkdir dir.jpg");
    const std::pair<std::string, bool> cases[] = {
        {"photo.jpg", true},   {"a b.JpEg", true},       {"photo.jpe", false},
        {"photo.jpg2", false}, {"dir.jpg/photo", false}, {"\xE9&.txt", false},
    };
    for (const auto& [name, image] : cases) {
        WriteFile(name, ReadFile("rose.jpg"));
        Start(name);
        EXPECT_EQ(State(), VisibleText(name) +
                               " - qvview: " + (image ? "ScrollBox ImageFileMenu" : "RichEdit WinCharMenu"));
    }
}

TEST_F(Viewer, EachTextCommandReadsTheFileAgainInItsCharset) {
    WriteFile("notes.txt", "\xC9\xCD\xBB");
    Start("notes.txt");
    EXPECT_EQ(AllText(), "ÉÍ»");
    Press("Ctrl+S");
    EXPECT_EQ(State(), "notes.txt - qvview: RichEdit DOSCharMenu");
    EXPECT_EQ(AllText(), "╔═╗");

    WriteFile("notes.txt", "Größe");
    Press("Ctrl+A");
    EXPECT_EQ(State(), "notes.txt - qvview: RichEdit WinCharMenu");
    EXPECT_EQ(AllText(), "Größe");
}

TEST_F(Viewer, WrapTextToggles) {
    WriteFile("wide", std::string(1000, 'w'));
    Start("wide");
    const auto* bar = Child<TTextView>(*Form, "RichEdit").horizontalScrollBar();
    Press("Ctrl+W");
    EXPECT_EQ(State(), "wide - qvview: RichEdit WinCharMenu WrapOptionsMenu");
    EXPECT_EQ(bar->maximum(), 0);
    Press("Ctrl+W");
    EXPECT_EQ(State(), "wide - qvview: RichEdit WinCharMenu");
    EXPECT_GT(bar->maximum(), 0);
}

TEST_F(Viewer, ImageFileShowsAPictureThatOpenedAsTextAndTheKeysScrollIt) {
    Shell("convert -size 900x700 xc:red JPEG:red.jfif");
    Start("red.jfif");
    Press("Ctrl+G Down Right");
    EXPECT_EQ(State(), "red.jfif - qvview: ScrollBox ImageFileMenu");
    const auto place = Child(*Form, "Image").geometry();
    EXPECT_EQ(place.size(), QSize(900, 700));
    EXPECT_TRUE(place.x() < 0 && place.y() < 0);
    EXPECT_GT(Form->grab().toImage().pixelColor(100, 100).hsvSaturation(), 250);
}

TEST_F(Viewer, AFailureAtStartIsShownAndLeavesTheWindowEmpty) {
    Shell("mkdir folder; mkfifo pipe pipe.bmp; echo colours >x.pal; echo damaged >x.jpg; seq 99 >x.pcx");
    const struct {
        const char* File;
        const char* Message;
        const char* State;
    } cases[] = {
        {"missing", "Cannot open file missing", "QVview: RichEdit"},
        {"folder", "Cannot open file folder", "QVview: RichEdit"},
        {"pipe", "Cannot open file pipe", "QVview: RichEdit"},
        {"pipe.bmp", "Cannot open file pipe.bmp", "QVview: ScrollBox"},
        {"x.pal", "Unknown picture file extension (.pal)", "QVview: ScrollBox"},
        {"x.jpg", "JPEG image is not valid", "QVview: ScrollBox"},
        {"x.pcx", "Cannot load image. Invalid or unexpected PCX image format.", "QVview: ScrollBox"},
    };
    for (const auto& each : cases) {
        ExpectMessage(StartsWith(each.Message));
        Start(each.File);
        EXPECT_EQ(State(), each.State) << each.File;
    }
}

TEST_F(Viewer, AFailedCommandLeavesTheCheckMarkAndWhatWasLoaded) {
    WriteFile("notes.txt", "\xC9");
    Start("notes.txt");
    ExpectMessage("Unknown picture file extension (.txt)");
    Press("Ctrl+G");
    EXPECT_EQ(State(), "notes.txt - qvview: ScrollBox WinCharMenu");

    Press("Ctrl+A");
    Shell("rm notes.txt; convert rose: rose.bmp");
    ExpectMessage(StartsWith("Cannot open file notes.txt"));
    Press("Ctrl+S");
    EXPECT_EQ(State(), "notes.txt - qvview: RichEdit WinCharMenu");
    EXPECT_EQ(AllText(), "╔");

    Start("rose.bmp");
    WriteFile("rose.bmp", "damaged");
    ExpectMessage("Bitmap image is not valid");
    Press("Ctrl+G");
    EXPECT_EQ(Child(*Form, "Image").size(), QSize(70, 46));
}

TEST_F(Viewer, AboutShowsItsBox) {
    Start("");
    ExpectDialog([](QWidget& box) {
        EXPECT_EQ(box.windowTitle(), "About QVView");
        EXPECT_THAT(FromQString(Child<QLabel>(box, "Label1").text()), HasSubstr("more than thirty"));
        Press("Return");
    });
    Press("Alt+H A");
    EXPECT_TRUE(Form->isVisible());
}

} // namespace
