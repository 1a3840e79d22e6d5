#include "tests/zip/support/ZipTest.h"

namespace {

using ZipReader = TZipTest;
using testing::ElementsAre;

TEST_F(ZipReader, ListsNamesSizesDatesAttributesAndComments) {
    Shell("mkdir d && printf hello >d/f && chmod 750 d/f && touch -d '2004-02-29 13:14:16' d/f && "
          "printf 'on d\\non f\\n' | zip -qrc a.zip d && printf whole | zip -qz a.zip");
    Zip.ReadZip();
    ASSERT_THAT(Names(), ElementsAre("d/", "d/f"));
    EXPECT_EQ(Zip.EntryName(0), "");
    EXPECT_TRUE(Zip.EntryAttributes(0) & faDirectory);
    EXPECT_EQ(Zip.EntryAttributes(1) >> 16, 0100750U);
    EXPECT_EQ(Zip.EntrySize(1), 5U);
    EXPECT_EQ(Zip.EntryDateTime(1), (TLocalTime{2004, 2, 29, 13, 14, 16}));
    EXPECT_EQ(Zip.EntryComment(1), "on f");
    EXPECT_EQ(Zip.ZipComment(), "whole");
    EXPECT_THAT([&] { Zip.EntryName(2); }, Raises<EListError>("Index 2 is out of range"));
    EXPECT_THAT([&] { Zip.EntrySize(-1); }, Raises<EListError>("Index -1 is out of range"));
}

TEST_F(ZipReader, ClampsDatesAndKeepsLargeSizesPositive) {
    std::vector<TMadeEntry> entries{{"zero", ""}, {"ones", ""}, {"30 February", ""}};
    entries[1].Header.DosDateTime = entries[1].Header.UncompressedSize = 0xFFFFFFFF;
    entries[2].Header.DosDateTime = (2 << 5 | 30) << 16;
    WriteArchive("a.zip", entries);
    Zip.ReadZip();
    EXPECT_EQ(Zip.EntryDateTime(0), (TLocalTime{1980, 1, 1}));
    EXPECT_EQ(Zip.EntryDateTime(1), (TLocalTime{2099, 12, 31, 23, 59, 58}));
    EXPECT_GT(Zip.EntryDateTime(2).Year, 2020);
    EXPECT_EQ(std::int64_t{Zip.EntrySize(1)}, 4'294'967'295);
}

TEST_F(ZipReader, SortsItsViewEachWayWithTheirOwnRulesForTies) {
    std::vector<TMadeEntry> entries{{"b/x", "1"}, {"A/y", "22"}, {"a/X", "22"}, {"w", ""}};
    entries[2].Header.DosDateTime = entries[3].Header.DosDateTime = 0x30210000;
    entries[0].Header.UncompressedSize = 9;
    WriteArchive("a.zip", entries);
    Zip.SortMode = TZipSortMode::ByName;
    Zip.ReadZip();
    EXPECT_THAT(Names(), ElementsAre("a/X", "A/y", "b/x", "w"));

    using enum TZipSortMode;
    const std::pair<TZipSortMode, TStrings> cases[] = {
        {ByFileName, {"w", "a/X", "b/x", "A/y"}},
        {ByDirectoryName, {"w", "a/X", "A/y", "b/x"}},
        {ByDate, {"a/X", "w", "b/x", "A/y"}},
        {ByCompressedSize, {"A/y", "a/X", "b/x", "w"}},
        {ByUnCompressedSize, {"b/x", "A/y", "a/X", "w"}},
        {ByRate, {"a/X", "A/y", "b/x", "w"}},
        {ByNone, {"b/x", "A/y", "a/X", "w"}},
    };
    for (const auto& [mode, names] : cases) {
        Zip.SortEntries(mode);
        EXPECT_EQ(Names(), names) << static_cast<int>(mode);
    }
}

TEST_F(ZipReader, ReusesADirectoryOnlyForTheSameUnchangedFile) {
    WriteTree(".", {{"one/", ""}, {"two/", ""}});
    WriteArchive("one/a.zip", {{"first", ""}});
    WriteArchive("two/a.zip", {{"other", ""}});
    Shell("touch -r one/a.zip two/a.zip");
    for (const bool keepOpen : {false, true}) {
        Zip.KeepZipOpen = keepOpen;
        SetCurrentDir(Sandbox / "one");
        Zip.ReadZip();
        Zip.SetEntryComment(0, "not saved yet");
        Zip.ReadZip();
        EXPECT_EQ(Zip.EntryComment(0), "not saved yet");

        SetCurrentDir(Sandbox / "two");
        Zip.ReadZip();
        EXPECT_THAT(Names(), ElementsAre("other"));
        EXPECT_FALSE(Zip.CommentsChanged());
    }
}

TEST_F(ZipReader, AQuestionMarkLetsTheUserChoose) {
    User.Choices = {"/x/chosen.zip", "/y/"};
    Zip.SetZipName("/x/?");
    Zip.SetDestDir("?");
    EXPECT_THAT([&] { Zip.SetZipName("?"); }, Raises<EUserCanceled>("User canceled setting zip file name."));
    EXPECT_THAT([&] { Zip.SetDestDir("?"); },
                Raises<EUserCanceled>("User canceled Set Desination Directory"));
    EXPECT_EQ(Zip.ZipName(), "/x/chosen.zip");
    EXPECT_EQ(Zip.DestDir(), "/y");
    Zip.SetDestDir("/");
    EXPECT_EQ(Zip.DestDir(), "/"); // empty would be the current directory
}

TEST(ZipProgress, RoundsHalvesToEven) {
    const std::array<std::int64_t, 3> cases[] = {{0, 5, 0},
                                                 {8, 1, 12},
                                                 {8, 3, 38},
                                                 {200, 1, 0},
                                                 {200, 3, 2},
                                                 {3, 5, 100},
                                                 {8'000'000'000, 6'000'000'000, 75}};
    for (const auto& [total, done, percent] : cases)
        EXPECT_EQ(PercentOf(total, done), percent) << done << " of " << total;
}

} // namespace
