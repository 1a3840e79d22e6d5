#include "platform/gui/text/TextView.h"

#include "platform/Text.h"
#include "tests/support/gui/WindowTest.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <sstream>

namespace {

// In kilobytes, from /proc/self/status: "VmRSS" now, "VmHWM" the most since ResetPeakMemory.
long Memory(const std::string& field) {
    std::istringstream status(ReadFile("/proc/self/status"));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ':'))
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

void ResetPeakMemory() {
    WriteFile("/proc/self/clear_refs", "5");
}

// The row of text at the middle of the band in which two pictures of the same size differ, or -1.
int RowChanged(const QImage& before, const QImage& after, int rowHeight) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < before.height(); ++y)
        if (std::memcmp(before.constScanLine(y), after.constScanLine(y), before.bytesPerLine()) != 0) {
            first = first < 0 ? y : first;
            last = y;
        }
    return first < 0 ? -1 : (first + last) / 2 / rowHeight;
}

std::string NumberedLines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line)
        text += Format("%d\n", line);
    return text;
}

class TextView : public TWindowTest {
protected:
    void Show(std::string_view content) {
        WriteFile("text", content);
        View.SetFontName("MS Sans Serif");
        View.LoadFromFile("text");
        View.resize(300, 200);
        View.show();
        QApplication::processEvents();
    }

    static QString Copied() {
        QApplication::clipboard()->clear();
        Press("Ctrl+C");
        return QApplication::clipboard()->text();
    }

    // What the user gets by dragging along the row at that height.
    QString RowAt(int y) {
        QTest::mousePress(View.viewport(), Qt::LeftButton, {}, {1, y});
        QTest::mouseMove(View.viewport(), {View.viewport()->width() - 1, y});
        QTest::mouseRelease(View.viewport(), Qt::LeftButton);
        return Copied();
    }

    QString TopRow() { return RowAt(5); }

    static void Wheel(QWidget* over, QPoint turn, Qt::KeyboardModifiers modifiers = {}) {
        QWheelEvent event({9, 9}, {9, 9}, {}, turn, {}, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    }

    TTextView View{13};
};

TEST_F(TextView, KeysWheelAndBarScrollByRows) {
    Show(NumberedLines(1000));
    Press("Up Down Down Down Up");
    EXPECT_EQ(TopRow(), "2");

    // No row is skipped between pages.
    const int lastVisible = RowAt(View.viewport()->height() - 1).toInt();
    Press("PgDown");
    EXPECT_THAT(TopRow().toInt(), testing::AnyOf(lastVisible, lastVisible + 1));
    Press("PgUp");
    EXPECT_EQ(TopRow(), "2");

    QApplication::setWheelScrollLines(3);
    for (int step = 0; step < 8; ++step)
        Wheel(View.viewport(), {0, -15}); // a touchpad's eighths of a notch
    EXPECT_EQ(TopRow(), "5");

    auto* bar = View.verticalScrollBar();
    Wheel(bar, {0, 120});
    EXPECT_EQ(TopRow(), "2");
    bar->setValue(bar->maximum() / 2);
    EXPECT_NEAR(TopRow().toInt(), 500, 20);

    Press("End Down PgDown");
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(TopRow().toInt(), 1001 - (lastVisible - 2)) << "the last page is a full one";
    Press("Ctrl+Home");
    EXPECT_EQ(TopRow(), "0");
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(TextView, AWideLineScrollsSidewaysOrWraps) {
    std::string line;
    for (int word = 0; word < 2000; ++word)
        line += Format("w%d ", word);
    Show(line);
    auto* bar = View.horizontalScrollBar();
    Press("Right Right Right Left");
    EXPECT_EQ(bar->value(), 2 * bar->singleStep());
    Wheel(View.viewport(), {0, -120}, Qt::ShiftModifier);
    Wheel(View.viewport(), {-120, 0});
    EXPECT_EQ(bar->value(), (2 + 2 * QApplication::wheelScrollLines()) * bar->singleStep());
    EXPECT_FALSE(TopRow().startsWith("w0"));

    View.SetWordWrap(true);
    QApplication::processEvents();
    EXPECT_EQ(bar->maximum(), 0);
    QString rows;
    for (int row = 0; row < 5; ++row, Press("Down"))
        rows += TopRow().trimmed() + ' ';
    EXPECT_GT(rows.size(), 100);
    EXPECT_EQ(FromQString(rows), line.substr(0, rows.size())) << "rows hold whole words and lose none";

    // The same words stay at the top when the rows change.
    Press("PgDown PgDown");
    const auto word = TopRow().section(' ', 0, 0);
    View.resize(450, 200);
    EXPECT_TRUE(TopRow().split(' ').contains(word));
}

TEST_F(TextView, UnwrappedALongLineIsOneRowThatScrollsSideways) {
    std::string line;
    int words = 0;
    while (line.size() < 20 * TTextFile::LongLine)
        line += Format("w%d ", words++);
    const auto lastWord = QString::fromStdString(Format("w%d ", words - 1));
    Show(line + "\n" + NumberedLines(100));

    Press("Shift+End");
    EXPECT_TRUE(FromQString(Copied()) == line);
    auto* bar = View.horizontalScrollBar();
    EXPECT_GT(bar->value(), 100'000);
    EXPECT_TRUE(TopRow().endsWith(lastWord)) << "the end of the line is on the screen";
    Press("Home");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(TopRow().startsWith("w0 w1 "));
    Press("Down");
    EXPECT_EQ(TopRow(), "0");

    Press("Up");
    bar->setValue(bar->maximum());
    EXPECT_TRUE(TopRow().endsWith(lastWord));
}

TEST_F(TextView, ShiftWithTheKeysSelects) {
    const struct {
        const char* Keys;
        const char* Selected;
    } cases[] = {
        {"Shift+Right Shift+Right", "a😀"},
        {"Shift+End", "a😀\tb"},
        {"Shift+End Shift+Right", "a😀\tb\n"},
        {"Shift+Down Shift+Left Shift+Left", "a😀\t"},
        {"Shift+Down Shift+Down Shift+Up", "a😀\tb\n"},
        {"Shift+Down Shift+End Shift+Home", "a😀\tb\n"},
        {"Shift+PgDown Shift+Down", "a😀\tb\ncafé\nend"},
        {"Ctrl+Shift+End", "a😀\tb\ncafé\nend"},
        {"Ctrl+Shift+End Ctrl+Shift+Home", ""},
        {"Ctrl+A", ""},
    };
    for (const auto& each : cases) {
        Show("a😀\tb\r\ncaf\xE9\rend");
        Press(each.Keys);
        EXPECT_EQ(Copied(), each.Selected) << each.Keys;
    }
}

TEST_F(TextView, ASelectionByKeysBeginsOnTheScreenAndTakesTheScreenAlong) {
    Show(NumberedLines(1000));
    for (int row = 0; row < 30; ++row)
        Press("Down");
    Press("Shift+Up Shift+Up");
    EXPECT_EQ(Copied(), "28\n29\n");
    EXPECT_EQ(TopRow(), "28");
}

TEST_F(TextView, AClickSetsTheCaretThatTheKeysMove) {
    const struct {
        int X;
        const char* Keys;
        const char* Selected;
    } cases[] = {
        {1, "Shift+Down", "line 3\n"},          {1, "Ctrl+Home Shift+End", "line 0"},
        {1, "Down Shift+End", "line 4"},        {1, "Right Shift+End", "ine 3"},
        {25, "Home Shift+End", "line 0"},       {25, "End Shift+Up", "line 99\n"},
        {1, "Up Up Up Up Ctrl+Shift+Home", ""},
    };
    std::string text;
    for (int line = 0; line < 100; ++line)
        text += Format("line %d\n", line);
    for (const auto& each : cases) {
        Show(text);
        Press("Ctrl+Home");
        const auto plain = View.viewport()->grab().toImage();
        const int rowHeight = View.fontMetrics().height();
        QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, {each.X, 3 * rowHeight + rowHeight / 2});
        EXPECT_EQ(RowChanged(plain, View.viewport()->grab().toImage(), rowHeight), 3)
            << "the caret shows in the row clicked";
        Press(each.Keys);
        EXPECT_EQ(Copied(), each.Selected) << each.Keys;
    }

    // The text follows the caret.
    QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, {1, 5});
    for (int row = 0; row < 50; ++row)
        Press("Down");
    Press("Shift+End");
    EXPECT_EQ(Copied(), "line 50");
    EXPECT_GT(TopRow().mid(5).toInt(), 30);
}

TEST_F(TextView, TheMouseSelectsAWordAndDragsBeyondTheEdge) {
    Show("naïve words\n" + NumberedLines(100));
    const auto plain = View.grab().toImage();
    QTest::mouseDClick(View.viewport(), Qt::LeftButton, {}, {15, 8});
    EXPECT_EQ(Copied(), "naïve");
    EXPECT_NE(View.grab().toImage(), plain);

    QTest::mousePress(View.viewport(), Qt::LeftButton, {}, {1, 20});
    QTest::mouseMove(View.viewport(), {100, 1000});
    const auto* bar = View.verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->value() == bar->maximum(); }, 60'000));
    QTest::mouseRelease(View.viewport(), Qt::LeftButton);
    EXPECT_EQ(FromQString(Copied()), NumberedLines(100));
}

// Text whose last line must be converted after all the rest was copied, and text that is its own copy.
TEST_F(TextView, ACopyOfAHugeSelectionKeepsPaintingAndTakesTheRoomOfTheText) {
    const auto lines = NumberedLines(5'000'000); // 39 MB
    for (const auto& [text, copied] :
         {std::pair(lines + "caf\xE9\r\n", lines + "café\n"), std::pair(lines, lines)}) {
        Show(text);
        Press("Ctrl+Home Ctrl+Shift+End");
        // Ticks of a timer that come while the copy shows the hourglass.
        int ticks = 0;
        QTimer ticker;
        ticker.callOnTimeout([&ticks] {
            const auto* cursor = QApplication::overrideCursor();
            ticks += cursor && cursor->shape() == Qt::WaitCursor ? 1 : 0;
        });
        ticker.start(0);
        ResetPeakMemory();
        const auto before = Memory("VmRSS");
        Press("Ctrl+C");
        const auto grown = (Memory("VmHWM") - before) << 10;
        ticker.stop();

        EXPECT_GT(ticks, 0) << "the window would not answer";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_LT(grown, static_cast<long>(text.size() + text.size() / 8)) << "no more than the text itself";
        EXPECT_TRUE(QApplication::clipboard()->mimeData()->data("text/plain") ==
                    QByteArray::fromStdString(copied));
    }
}

TEST_F(TextView, AFileThatShrinksIsShownAsItWasUntilItIsLoadedAgain) {
    Show(NumberedLines(100'000));
    Shell("echo short > text");
    Press("End");
    EXPECT_GT(TopRow().toInt(), 99'900);
    View.LoadFromFile("text");
    EXPECT_EQ(TopRow(), "short");
}

TEST_F(TextView, AnyBytesCanBeScrolledThroughAndSelected) {
    std::string bytes;
    for (unsigned i = 0; i < 30'000; ++i)
        bytes += static_cast<char>(i * i * 2654435761U >> 24);
    bytes +=
        "\n\u05D0\u05D1 \u0301\u0301\u2028\u2029\u00AD\uFFFC\t\u0644\u0627\n" + std::string(20'000, '\0');
    for (const char* font : {"MS Sans Serif", "Terminal"})
        for (const bool wraps : {false, true}) {
            Show(bytes);
            View.SetFontName(font);
            View.SetWordWrap(wraps);
            Press("Home");
            const auto* bar = View.verticalScrollBar();
            for (int before = -1; bar->value() > before; Press("PgDown"))
                before = bar->value();
            EXPECT_EQ(bar->value(), bar->maximum());
            Press("Shift+Up Shift+Right Shift+PgUp Shift+Left");
            EXPECT_NE(Copied(), "");
        }
}

} // namespace
