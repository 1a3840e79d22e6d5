#include "platform/gui/text/TextLayout.h"

#include "platform/Text.h"
#include "tests/support/gui/WindowTest.h"

namespace {

using TextLayout = TWindowTest;

// The columns of two unwrapped rows line up far beyond the first paragraph, where the rows are laid out in
// pieces that begin in the middle of a column.
TEST_F(TextLayout, TabStopsHoldAlongAWholeRow) {
    std::string wide;
    std::string narrow;
    for (int column = 0; column < 3000; ++column) {
        wide += Format("a%d\t", column);
        narrow += Format("%d\t", column);
    }
    WriteFile("text", wide + '\n' + narrow);
    auto stream = TFileStream::Open("text");
    TTextLayout layout;
    layout.Load(stream);
    layout.SetStyle({.Font = QFont("DejaVu Sans", 10)});
    // Where a column begins, in each row.
    const auto wideColumn = [&](int column) { return layout.XOf(wide.find(Format("\ta%d\t", column)) + 1); };
    const auto narrowColumn = [&](int column) {
        return layout.XOf(wide.size() + 1 + narrow.find(Format("\t%d\t", column)) + 1);
    };
    const auto stop = wideColumn(2999) / 2999.0;
    ASSERT_GT(stop, 10);
    for (const int column : {1, 700, 1500, 2998}) {
        EXPECT_NEAR(wideColumn(column), column * stop, 1) << column;
        EXPECT_NEAR(narrowColumn(column), column * stop, 1) << column;
    }
}

} // namespace
