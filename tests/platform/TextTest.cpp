#include "platform/Text.h"

#include "platform/CodePages.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "tests/support/Sandbox.h"

namespace {

TEST(Text, CaseIsIgnoredInEveryScript) {
    EXPECT_EQ(FoldCase("ReadMe ÄÖ ФАЙЛ \xFF"), "readme äö файл \xFF");
    EXPECT_LT(CollationKey("apple"), CollationKey("Banana"));
    EXPECT_LT(CollationKey("арбуз"), CollationKey("Банан"));
}

TEST(Text, ANameIsShownOnOneLineWithItsControlCharactersAndStrayBytesEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain name.txt", "plain name.txt"},
        {"two\nlines\r\tend", "two\\nlines\\r\\tend"},
        {"\x1B[31m\x7F", "\\x1B[31m\\x7F"},
        {"name\x7F", "name\\x7F"},
        {"c1\xC2\x85 line\xE2\x80\xA8 paragraph\xE2\x80\xA9", "c1\\x85 line\\u2028 paragraph\\u2029"},
        {"Привет, latin\xE9\n", "Привет, latin\\xE9\\n"},
        {std::string("c1\x9B") + "31mred \x80", "c1\\x9B31mred \\x80"},
        {"cut \xE2\x82 short\xE2\x82", "cut \\xE2\\x82 short\\xE2\\x82"},
        {"overlong \xC0\xAF, surrogate \xED\xA0\x80", "overlong \\xC0\\xAF, surrogate \\xED\\xA0\\x80"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(VisibleText(name), shown) << name;

    // The errors that name a file, which the program shows in a box as they stand.
    EXPECT_STREQ(EFCreateError("a\nb", "Not a regular file").what(),
                 "Cannot create file a\\nb: Not a regular file");
    try {
        TFileStream::Open("no\nsuch");
        ADD_FAILURE() << "a missing file was opened";
    } catch (const EFOpenError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file no\\nsuch: No such file or directory");
    }
}

TEST(Text, Integers) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"600", 600},
        {"  +7", 7},
        {"-2147483643", -2147483643},
        {"0x80000005", -2147483643},
        {"0X258", 600},
        {"$ff", 255},
        {"-2147483648", INT32_MIN},
        {"2147483648", {}},
        {"", {}},
        {"abc", {}},
        {"12px", {}},
        {"+-1", {}},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseInteger(text), value) << text;
}

TEST(CodePages, MalformedUtf8IsRecognised) {
    EXPECT_TRUE(IsValidUtf8("aé€😀"));
    for (const char* text :
         {"\x80", "\xC0\xAF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"})
        EXPECT_FALSE(IsValidUtf8(text)) << testing::PrintToString(text);
}

using CodePageTables = TSandboxTest;

TEST_F(CodePageTables, AgreeWithIconv) {
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    WriteFile("oem", bytes);
    const auto oem = Shell("iconv -f CP437 -t UTF-8 oem");
    EXPECT_EQ(OemToUtf8(bytes), oem);
    EXPECT_EQ(Utf8ToOem(oem), bytes);
    EXPECT_EQ(Utf8ToOem("файл"), std::nullopt);

    const auto unassigned = std::string_view("\x81\x8D\x8F\x90\x9D");
    std::erase_if(bytes, [&](char byte) { return unassigned.find(byte) != std::string_view::npos; });
    WriteFile("windows", bytes);
    EXPECT_EQ(Windows1252ToUtf8(bytes), Shell("iconv -f CP1252 -t UTF-8 windows"));
}

} // namespace
