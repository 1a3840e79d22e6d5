#include "shell/files/Listing.h"

#include "shell/files/EntryTexts.h"
#include "tests/support/Sandbox.h"

#include <unistd.h>

namespace {

using testing::ElementsAre;
using Listing = TSandboxTest;

std::string NamesOf(const TFileList& list) {
    std::string names;
    for (const auto& entry : list)
        names += (names.empty() ? "" : " ") + entry.Name;
    return names;
}

TEST(Sorting, PutsTheParentFirstThenDirectoriesThenFiles) {
    const auto file = [](const char* name, std::uint64_t size, int created) {
        return TFileEntry{name, false, size, {-created}, {created}};
    };
    TFileList list{file("b.TXT", 5, 1),      file("a.zip", 5, 4),         {"Src", true, 0, {}, {9}},
                   file("C", 5ULL << 32, 2), {"lib.d", true, 0, {}, {3}}, {"..", true},
                   file("A.txt", 6, 4),      file(".zrc", 1, 3)};
    const std::pair<TSortType, const char*> cases[] = {
        {TSortType::Name, ".. lib.d Src .zrc A.txt a.zip b.TXT C"},
        {TSortType::Extension, ".. Src lib.d .zrc C A.txt b.TXT a.zip"},
        {TSortType::Size, ".. lib.d Src C A.txt a.zip b.TXT .zrc"},
        {TSortType::Date, ".. Src lib.d A.txt a.zip .zrc C b.TXT"},
        {TSortType::Time, ".. Src lib.d A.txt a.zip .zrc C b.TXT"},
    };
    for (const auto& [sortType, order] : cases) {
        SortItems(list, sortType);
        EXPECT_EQ(NamesOf(list), order);
    }
}

TEST_F(Listing, ShowsEveryNameAndALinkAsWhatItPointsTo) {
    WriteTree(".", {{"dir/", ""},
                    {"to-dir", "-> dir"},
                    {"broken", "-> nowhere"},
                    {".hidden", ""},
                    {"Я", ""},
                    {"б", ""},
                    {"\xFF", ""},
                    {"Makefile", ""},
                    {"makefile", ""}});
    Shell("mkfifo pipe");
    EXPECT_EQ(Shell("LC_ALL=C filedriver list ."),
              "..\ndir\nto-dir\n.hidden\nbroken\nMakefile\nmakefile\npipe\nб\nЯ\n\\xFF\n");
    EXPECT_THAT(NamesOf(ListDirectory("/").Entries), testing::Not(testing::HasSubstr("..")));
    EXPECT_EQ(TryShell("filedriver list missing").ExitCode, 1);
}

// Entered but not read: the way back stays, and the failure is told, not taken for an empty directory.
TEST_F(Listing, AnUnreadableDirectoryKeepsItsWayOut) {
    WriteTree(".", {{"locked/secret", ""}});
    Shell("chmod 755 .; chmod 111 locked");
    const auto failure = "Cannot read directory " + Sandbox / "locked" + ": Permission denied";
    {
        const TUnprivileged user;
        const auto listing = ListDirectory(Sandbox / "locked");
        EXPECT_EQ(NamesOf(listing.Entries), "..");
        EXPECT_EQ(listing.Failure, failure);
    }
    // Root reads the directory all the same, so the driver runs as another user then.
    const bool root = geteuid() == 0;
    const auto result =
        TryShell(std::string(root ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "") +
                 "filedriver list locked");
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Output, "..\n" + failure + '\n');
    EXPECT_EQ(ListDirectory(Sandbox / "locked").Failure, root ? "" : failure);
}

TEST(EntryTexts, Columns) {
    const TFileTime time{1046855220}; // 5 March 2003, 09:07
    EXPECT_THAT(ColumnTexts({"archive.tar.gz", false, 5'000'000'123, time}),
                ElementsAre("archive.tar", ".gz", "5,000,000,123", "05.03.2003", "09:07"));
    EXPECT_THAT(ColumnTexts({"data.old", true, 0, time}),
                ElementsAre("data.old", "", "DIR", "05.03.2003", "09:07"));
    EXPECT_THAT(ColumnTexts({".bashrc", false, 999, time}),
                ElementsAre(".bashrc", "", "999", "05.03.2003", "09:07"));
}

TEST(EntryTexts, Bars) {
    EXPECT_EQ(FileBarText({"readme.txt", false, 1234}), "readme.txt- size:1,234 bytes.");
    EXPECT_EQ(FileBarText({"docs", true}), "[docs]:  DIRECTORY");
    EXPECT_EQ(FreeSpaceText({.Total = 1048577, .Free = 1048576}), "1,048,576.00 bytes of 1.00 Mb free");
    EXPECT_EQ(FreeSpaceText({.Total = 10356302807, .Free = 1294529987}), "1,234.56 Mb of 9,876.54 Mb free");
}

} // namespace
