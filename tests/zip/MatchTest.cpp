#include "zip/Match.h"

#include "tests/zip/support/ZipTest.h"

namespace {

TEST(ZipMatch, FollowsThePatternRules) {
    const struct {
        const char* Pattern;
        TStrings Matching, Other;
    } cases[] = {
        {"", {""}, {"a"}},
        {"*", {"", "a/b"}, {}},
        {"*.*", {"a.b", "a.", ".a"}, {"readme"}},
        {"A?C",
         {"abc", "aéc",
          "a\xFF"
          "c"},
         {"ac", "abbc"}},
        {"a*", {"a", "Ab"}, {"ba"}},
        {"a**", {"ab"}, {"a"}},
        {"a*?", {"ab", "abc"}, {"a"}},
        {"*?*", {"a"}, {""}},
        {"*ab*c", {"aabxc", "abc"}, {"abcx"}},
        {"a|b", {"a|b"}, {"a"}},
        {"<a-c>x", {"Bx"}, {"dx", "x"}},
        {"<!a-c>x", {"dx"}, {"bx"}},
        {"<^xé>", {"a"}, {"x", "é"}},
        {"<c-a>", {}, {"b"}},
        {"<a-cx", {}, {"a", "ax"}},
        {"<>a", {}, {"a"}},
        {"<!>", {}, {"a"}},
        {"<ab->", {"a"}, {"b", "-"}},
        {"*<a-c>x", {"abx", "x"}, {"azx", "axbx"}},
        {"x*<a-c>", {"xabc"}, {"x", "xaz"}},
        {"*<!/>.c", {"a.c"}, {"d/a.c"}},
        {"*<a", {}, {"a"}},
    };
    for (const auto& each : cases) {
        for (const auto& name : each.Matching)
            EXPECT_TRUE(IsMatch(each.Pattern, name)) << each.Pattern << " against " << name;
        for (const auto& name : each.Other)
            EXPECT_FALSE(IsMatch(each.Pattern, name)) << each.Pattern << " against " << name;
    }
}

TEST(ZipMatch, ManyStarsDoNotTakeForEver) {
    EXPECT_FALSE(IsMatch("*a*a*a*a*a*a*a*a*a*a*<a>a*<a>a*b", std::string(5000, 'a')));
}

} // namespace
