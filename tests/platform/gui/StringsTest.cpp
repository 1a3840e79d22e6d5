#include "platform/gui/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, ControlCharactersAreShownAsEscapesOnOneLine) {
    const std::pair<std::string, QString> cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"two\nlines", "two\\nlines"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x1B[31mred\x7F", "\\x1B[31mred\\x7F"},
        {"next\xC2\x85line\xE2\x80\xA8", "next\\x85line\\u2028"},
        {"back\\slash, Привет, latin\xE9 😀", "back\\slash, Привет, latin\\xE9 😀"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(VisibleText(ToQString(name)), shown) << name;
    EXPECT_EQ(VisibleText(ToQString("two\nlines\xE9")), "two\\nlines\\xE9");
    EXPECT_EQ(PlainTitle("ZIP - [*]\n"), "ZIP - [*][*]\\n");
}

} // namespace
