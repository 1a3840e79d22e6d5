#include "platform/Volumes.h"
#include "tests/zip/support/ZipTest.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

class ZipSources : public TZipTest {
protected:
    // The names in a new archive of these lines.
    TStrings Packed(TStrings lines) {
        DeleteFile("a.zip");
        Pack(std::move(lines));
        return Names();
    }

    static void Touch(const TStrings& names) {
        for (const auto& name : names)
            WriteFile(name, name);
    }
};

TEST_F(ZipSources, WildcardLinesWalkAsTheySay) {
    Touch({"d/a.c", "d/README", "d/end.", "d/.git/b.C", "d/x/lib/c.c", "d/y/LIB/in/d.c", "d/y/e.c"});
    const std::pair<std::string, TStrings> cases[] = {
        {"d/*.*", {"d/a.c", "d/README", "d/end."}},
        {"d/*.", {"d/README", "d/end."}},
        {"d/*me", {"d/README"}},
        {">d/*.c", {"d/a.c", "d/.git/b.C", "d/x/lib/c.c", "d/y/LIB/in/d.c", "d/y/e.c"}},
        {"d/*/lib/*.c", {"d/x/lib/c.c"}},
        {">d/*/lib/*.c", {"d/x/lib/c.c", "d/y/LIB/in/d.c"}},
        {"?/y/e.c", {"d/y/e.c"}},
        {"missing/*", {}},
    };
    Zip.Recurse = false;
    for (const auto& [line, names] : cases)
        EXPECT_THAT(Packed({line}), UnorderedElementsAreArray(names)) << line;

    Zip.Recurse = Zip.AddDirEntriesOnRecurse = true;
    EXPECT_THAT(Packed({"|d/y/*"}), ElementsAre("d/y/e.c"));
    EXPECT_THAT(Packed({"d/x/*", "d/a.c", "made up/"}),
                ElementsAre("d/a.c", "made up/", "d/x/lib/", "d/x/lib/c.c"));
    EXPECT_THAT(UnpackedByOthers("a.zip"), testing::Contains(testing::Key("made up/")));
    EXPECT_THAT(Failures(), ElementsAre());
}

TEST_F(ZipSources, TheWalkHasNoDepthLimit) {
    std::string deep;
    for (int level = 0; level < 100; ++level)
        deep += "d/";
    Touch({deep + "f"});
    EXPECT_THAT(Packed({"d/*.*"}), ElementsAre(deep + "f"));
}

TEST_F(ZipSources, AnExistingNameIsNoPattern) {
    Touch({"in/a*", "in/ab", "in/|x", "in/d?/*.*", "in/d?/f", "in/dd/g", ">o/h", "o/i"});
    Zip.SetRootDir("in");
    EXPECT_THAT(Packed({"a*", "|x", "in/d?/<f>", ">o/*.*"}), ElementsAre("a*", "|x", "d?/f", ">o/h"));

    Zip.ExactNames = true;
    EXPECT_THAT(Packed({"d?", "a?"}), UnorderedElementsAre("d?/*.*", "d?/f"));
    EXPECT_THAT(Failures(), ElementsAre("in/a?: no such file"));
}

TEST_F(ZipSources, WhatIsNoReadableFileIsSkippedAndReported) {
    WriteTree("d", {{"file", "text"},
                    {"link", "-> file"},
                    {"broken", "-> nowhere"},
                    {"self", "-> self"},
                    {"loop", "-> ."},
                    {"device", "-> /dev/zero"},
                    {"secret", ""},
                    {"locked/f", ""},
                    {"listable/f", ""}});
    Shell("cd d && mkfifo pipe && chmod 0 secret locked && chmod 400 listable");
    const TUnprivileged user;
    Pack({"d/*.*", "d/locked/*"});
    EXPECT_EQ(UnpackedByOthers("a.zip"), (TTree{{"d/", ""}, {"d/file", "text"}, {"d/link", "text"}}));
    TStrings expected;
    for (const std::string name : {"secret", "locked", "locked", "listable/f"})
        expected.push_back("d/" + name + ": cannot be read");
    expected.insert(expected.end(), {"d/broken: is a broken link", "d/self: is a broken link",
                                     "d/loop: is a link to a directory", "d/device: is not a regular file",
                                     "d/pipe: is not a regular file"});
    EXPECT_THAT(Failures(), UnorderedElementsAreArray(expected));
}

TEST_F(ZipSources, AWalkNeverPacksTheArchiveItself) {
    Touch({"f"});
    Pack({"*.*"});
    Zip.SetZipName(Sandbox / "a.zip");
    Pack({"*.*"});
    EXPECT_THAT(Names(), ElementsAre("f"));
}

TEST_F(ZipSources, TheListsExcludeFilesOrLeaveThemUncompressed) {
    for (const char* name : {"d/a.BAK", "d/b.o", "e/b.o", "e/c.zip"})
        WriteFile(name, Prose(1000));
    Zip.ExcludeList = {"*.bak", "D/*.o"};
    Zip.NoCompressList = {"*.ZIP"};
    ASSERT_THAT(Packed({"d/a.BAK", "e/c.zip", "*.o"}), ElementsAre("e/c.zip", "e/b.o"));
    EXPECT_EQ(Zip.Entry(0).CompressionMethod, TMethod::Stored);
    EXPECT_EQ(Zip.Entry(1).CompressionMethod, TMethod::Deflated);
}

TEST_F(ZipSources, PathsAreStoredAsTheOptionsSay) {
    struct TDisks : TVolumes {
        std::vector<TVolume> List() const override { return {{"/"}, {GetCurrentDir() + "/usb"}}; }
    } disks;
    Touch({"usb/root/sub/a", "usb/other/b"});
    const TStrings lines{Sandbox / "usb/root/sub/a", Sandbox / "usb/other/b"};
    Zip.SetRootDir(Sandbox / "usb/root");
    EXPECT_THAT(Packed(lines), ElementsAre("sub/a", "other/b"));
    Zip.SetRelativePaths(false);
    EXPECT_THAT(Packed(lines), ElementsAre("root/sub/a", "other/b"));
    Zip.SetStoreVolumes(true);
    EXPECT_EQ(Packed(lines), lines);
    Zip.SetStorePaths(false);
    EXPECT_THAT(Packed(lines), ElementsAre("a", "b"));
}

TEST_F(ZipSources, ADirectoryGetsNoEntryWithoutAPath) {
    Touch({"d/f", "d/e/g"});
    Zip.Recurse = Zip.AddDirEntriesOnRecurse = true;
    Zip.SetRootDir(Sandbox.Path);
    EXPECT_THAT(Packed({Zip.RootDir(), "d/*"}), ElementsAre("d/f", "d/e/", "d/e/g"));
    Zip.SetStorePaths(false);
    EXPECT_THAT(Packed({"d/", "d/*"}), ElementsAre("f", "g"));
    EXPECT_EQ(UnpackedByOthers("a.zip"), (TTree{{"f", "d/f"}, {"g", "d/e/g"}}));
    EXPECT_THAT(Failures(), ElementsAre());
}

TEST_F(ZipSources, TheArchiveBitPicksFilesThatChangedSinceTheyWereZipped) {
    Touch({"same", "changed"});
    ClearArchiveBit("same", *FileInfo("same"));
    if (FileAttributes("same", *FileInfo("same")) & faArchive)
        GTEST_SKIP() << "this file system has no extended attributes";

    Zip.ResetArchiveBitOnZip = Zip.SkipIfArchiveBitNotSet = true;
    {
        const TFileSizeLimit limit(60);
        EXPECT_THROW(Pack({"*"}), ENotEnoughRoom); // which must not count as having archived anything
    }
    EXPECT_THAT(Packed({"*"}), ElementsAre("changed"));
    EXPECT_THAT(Packed({"same", "changed"}), ElementsAre());
    WriteFile("changed", "once more");
    EXPECT_THAT(Packed({"*"}), ElementsAre("changed"));
}

} // namespace
