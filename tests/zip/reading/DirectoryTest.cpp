#include "platform/Paths.h"
#include "tests/zip/support/ZipTest.h"

#include <filesystem>

namespace {

using testing::ElementsAre;

class ZipDirectory : public TZipTest {
protected:
    ZipDirectory() {
        std::vector<TMadeEntry> entries{{"a", "first"}, {"b", "second"}, {"c", "third"}};
        for (auto& entry : entries)
            entry.Header.FileComment = "on " + entry.Header.FullName();
        WriteArchive("a.zip", entries);
    }

    static void CutAt(std::string_view mark) {
        std::filesystem::resize_file("a.zip", ReadFile("a.zip").find(mark));
    }

    void ExpectEverythingExtracted() {
        EXPECT_EQ(Zip.UnZip(), 3);
        EXPECT_EQ(ReadTree("out"), (TTree{{"a", "first"}, {"b", "second"}, {"c", "third"}}));
        EXPECT_THAT(Failures(), ElementsAre());
    }
};

TEST_F(ZipDirectory, AnEmptyFileIsAnEmptyArchiveButAShortOneIsNot) {
    WriteFile("a.zip", "");
    EXPECT_EQ(Zip.UnZip(), 0);
    WriteFile("a.zip", EndMark);
    EXPECT_THAT([&] { Zip.UnZip(); }, Raises<EIncompleteZip>("Incomplete Zip File"));
}

TEST_F(ZipDirectory, WithoutAnEndRecordTheModeDecides) {
    CutAt(EndMark);
    Zip.ReadZip();
    EXPECT_EQ(Zip.Count(), 0);

    Zip.IncompleteZipMode = TIncompleteZipMode::izAssumeNotAZip;
    EXPECT_THAT([&] { Zip.ReadZip(); }, Raises<ENotAZipFile>("Not a valid zip file!"));
    EXPECT_EQ(Zip.ZipName(), "");

    int asked = 0;
    Zip.OnInCompleteZip = [&asked](TIncompleteZipMode& mode) {
        mode = ++asked < 3 ? TIncompleteZipMode::izAssumeMulti : TIncompleteZipMode::izAssumeBad;
    };
    Zip.SetZipName("a.zip");
    Zip.ReadZip();
    EXPECT_EQ(asked, 3);
    ExpectEverythingExtracted();
}

TEST_F(ZipDirectory, AnArchiveCutAmongItsEntriesIsNotTakenForAllOfIt) {
    CutAt("third");
    Zip.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    EXPECT_THAT([&] { Zip.UnZip(); }, Raises<EFatalUnzipError>("Premature end of file reached"));
    EXPECT_TRUE(Zip.EntriesMissing());
    EXPECT_EQ(ReadTree("out"), (TTree{{"a", "first"}, {"b", "second"}}));
}

TEST_F(ZipDirectory, TheConfigurationFileStandsInForALostDirectory) {
    const auto whole = ReadFile("a.zip");
    WriteFile("a.zfc", whole.substr(whole.find(CentralMark)));
    CutAt(CentralMark);
    ExpectEverythingExtracted();
}

TEST_F(ZipDirectory, ADamagedDirectoryIsRebuiltAndCompletedAsFarAsItGoes) {
    Patch("a.zip", CentralMark, 1, 0, "XX");
    ExpectEverythingExtracted();
    EXPECT_EQ(Zip.EntryComment(0), "on a");
    EXPECT_EQ(Zip.EntryComment(2), "");
}

TEST_F(ZipDirectory, TwoRecordsForOneEntryLeadToRecovery) {
    Patch("a.zip", CentralMark, 1, 42, LittleEndian(0, 4));
    ExpectEverythingExtracted();
}

TEST_F(ZipDirectory, AnExtraFieldThatIsClaimedButMissingIsForgiven) {
    Patch("a.zip", CentralMark, 0, 30, LittleEndian(9, 2));
    Patch("a.zip", CentralMark, 1, 30, LittleEndian(28, 2));
    ExpectEverythingExtracted();
    EXPECT_EQ(Zip.EntryComment(1), "on b");
    EXPECT_EQ(Zip.EntryComment(2), "on c");
}

TEST_F(ZipDirectory, ACountThatIsTooLowHidesNoEntries) {
    Patch("a.zip", EndMark, 0, 10, LittleEndian(1, 2));
    ExpectEverythingExtracted();
}

TEST_F(ZipDirectory, TheScanPassesOverAProgramAndFalseSignatures) {
    const auto decoy = std::string(LocalMark) + std::string(40, '\0');
    const auto badVersion = "P" + std::string(LocalMark) + "\x14\x0A";
    WriteFile("a.EXE",
              decoy + std::string(24'225 - decoy.size(), ' ') + badVersion + "PK\3PK" + ReadFile("a.zip"));
    Zip.SetZipName("a.EXE");
    ExpectEverythingExtracted();
    EXPECT_EQ(Zip.EntryComment(2), "on c");
}

TEST_F(ZipDirectory, StreamedEntriesAreRecoveredWithTheirDescriptors) {
    const TTree files{{"one", Prose(90'000)}, {"two", Prose(10)}};
    WriteTree(".", files);
    Shell("bsdtar --format zip -cf - one two | cat >a.zip");
    Patch("a.zip", CentralMark, 0, 0, "XX");
    EXPECT_EQ(Zip.UnZip(), 2);
    EXPECT_TRUE(ReadTree("out") == files);
}

TEST_F(ZipDirectory, WhatAPartialRecoveryFindsIsExtractedAndTheRestReported) {
    Patch("a.zip", CentralMark, 0, 0, "XX");
    Patch("a.zip", LocalMark, 1, 0, "XX");
    EXPECT_EQ(Zip.UnZip(), 1);
    EXPECT_THAT(Failures(), ElementsAre("a.zip: damaged archive, some entries are missing"));
    EXPECT_EQ(TryShell("zipdriver list a.zip").ExitCode, 1);

    Patch("a.zip", LocalMark, 1, 0, "XX");
    Patch("a.zip", LocalMark, 0, 0, "XXXX!"); // and no longer the same file, whatever the clock says
    Shell("echo >>a.zip");
    EXPECT_THAT([&] { Zip.ReadZip(); }, Raises<EBadZipFile>("Not a valid zip file!"));
    EXPECT_EQ(Zip.ZipName(), "");
}

TEST_F(ZipDirectory, ARecoveryThatLosesOneEntrySaysSo) {
    // The scan passes over the first local header and finds the other two.
    Patch("a.zip", CentralMark, 0, 0, "XX");
    Patch("a.zip", LocalMark, 0, 0, "XX");
    EXPECT_EQ(Zip.UnZip(), 2);
    EXPECT_EQ(ReadTree("out"), (TTree{{"b", "second"}, {"c", "third"}}));
    EXPECT_THAT(Failures(), ElementsAre("a.zip: damaged archive, some entries are missing"));
}

TEST_F(ZipDirectory, AnEndRecordIsTheArchivesOnlyWhereItsDirectoryIs) {
    // Other programs store an archive in another as it is, its end record too.
    WriteArchive("empty.zip", {});
    Shell("echo inner >i && zip -q inner.zip i && seq 2000 >a && seq 5000 9000 >b && rm a.zip && "
          "zip -q outer.zip inner.zip a b && zip -q last.zip a b inner.zip && zip -q lastEmpty.zip a "
          "empty.zip");
    Shell("head -c 30000 /dev/urandom >stub");
    const auto nth = [](const std::string& text, std::string_view mark, int occurrence) {
        auto place = text.find(mark);
        while (occurrence-- > 0)
            place = text.find(mark, place + 1);
        return place;
    };
    const auto outer = ReadFile("outer.zip"), last = ReadFile("last.zip"),
               lastEmpty = ReadFile("lastEmpty.zip");
    const std::pair<std::string, TStrings> cut[] = {
        {outer.substr(0, nth(outer, LocalMark, 3)), {"inner.zip", "a"}}, // before b
        {last.substr(0, nth(last, CentralMark, 1)), {"a", "b", "inner.zip"}},
        {last.substr(0, nth(last, EndMark, 1)), {"a", "b", "inner.zip"}},
        {lastEmpty.substr(0, nth(lastEmpty, CentralMark, 0)), {"a", "empty.zip"}},
    };
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    const std::string damaged = "a.zip: damaged archive, some entries are missing";
    for (const auto& [archive, names] : cut) {
        WriteFile("a.zip", archive);
        Zip.UnZip();
        EXPECT_EQ(Names(), names);
        EXPECT_TRUE(Zip.EntriesMissing());
        EXPECT_EQ(Zip.ZipComment(), "");
        EXPECT_THAT([&] { Pack({"a"}); }, Raises<EZipRefused>("damaged"));
        EXPECT_TRUE(ReadFile("a.zip") == archive);
    }

    EXPECT_THAT(Failures(), ElementsAre(damaged, damaged, damaged, damaged));

    const auto withComment = [&last](const std::string& comment) {
        return last.substr(0, last.size() - 2) + LittleEndian(comment.size(), 2) + comment;
    };
    const auto fakeRecord =
        std::string(EndMark) + LittleEndian(0, 4) + LittleEndian(1, 4) + LittleEndian(0, 10);
    const auto garbage = std::string(EndMark) + "in a comment, followed by text";
    Shell("cat stub last.zip >sfx.zip && zip -qA sfx.zip");
    const std::pair<std::string, std::string> whole[] = {
        {withComment(fakeRecord), fakeRecord}, // of no entries, on a disk of a set
        {withComment(garbage), garbage},
        {ReadFile("stub") + last, ""},
        {ReadFile("sfx.zip"), ""},
    };
    for (const auto& [archive, comment] : whole) {
        WriteFile("a.zip", archive);
        Shell("rm -rf out");
        Zip.UnZip();
        EXPECT_EQ(Names(), (TStrings{"a", "b", "inner.zip"})) << comment;
        EXPECT_EQ(Zip.ZipComment(), comment);
        EXPECT_EQ(ReadTree("out").at("inner.zip"), ReadFile("inner.zip")) << comment;
    }
    EXPECT_EQ(Failures().size(), 4);
}

TEST_F(ZipDirectory, OnlyNamesFromDosAreOemTextWithBackslashesForSeparators) {
    const struct {
        unsigned System, Flags;
        const char* Name;
    } cases[] = {{0, 0, "d/├⌐"}, {11, 0, "d/├⌐"}, {0, 0x800, "d/é"}, {3, 0, "d\\é"}, {19, 0, "d\\é"}};
    for (const auto& each : cases) {
        TMadeEntry entry("d/é", "");
        entry.Header.VersionMadeBy = each.System << 8 | 20;
        entry.Header.Flags = each.Flags;
        WriteArchive("a.zip", {entry});
        Patch("a.zip", "d/\xC3\xA9", 1, 1, "\\");
        Zip.ClearZip();
        Zip.SetZipName("a.zip");
        Zip.ReadZip();
        EXPECT_THAT(Names(), ElementsAre(each.Name)) << each.System;
    }
}

TEST_F(ZipDirectory, AUnicodePathFieldNamesTheEntryWhileItFitsTheStoredName) {
    const std::string chinese = "\xC6\xDF\xB8\xF6.txt"; // 七个.txt in code page 936
    const auto field = [](int version, const std::string& crcOf, const std::string& name) {
        return LittleEndian(0x7075, 2) + LittleEndian(5 + name.size(), 2) + LittleEndian(version, 1) +
               LittleEndian(CrcOf(crcOf), 4) + name;
    };
    const struct {
        std::uint8_t System;
        std::string Stored, Extra, Name, Target;
    } cases[] = {
        {0, chinese, field(1, chinese, "七个.txt"), "七个.txt", "七个.txt"},
        {0, chinese, field(1, "other", "七个.txt"), "╞▀╕÷.txt", "╞▀╕÷.txt"},
        {0, chinese, field(2, chinese, "七个.txt"), "╞▀╕÷.txt", "╞▀╕÷.txt"},
        {0, chinese, field(1, chinese, ""), "╞▀╕÷.txt", "╞▀╕÷.txt"},
        {0, "d\\" + chinese, field(1, "d\\" + chinese, "d\\七个.txt"), "d/七个.txt", "d/七个.txt"},
        {3, "d\\x", field(1, "d\\x", "d\\七个"), "d\\七个", "d\\七个"},
        {0, "x", field(1, "x", "/../../七个"), "/../../七个", "七个"},
    };
    const auto writeArchive = [](const auto& each) {
        TRawEntry entry{.Name = each.Stored,
                        .Extra = each.Extra,
                        .System = each.System,
                        .Crc = CrcOf("text"),
                        .CompressedSize = 4,
                        .UncompressedSize = 4};
        const auto local = entry.LocalHeader() + "text";
        WriteFile("a.zip", local + CentralDirectory({entry}, local.size()));
    };
    for (const auto& each : cases) {
        writeArchive(each);
        Zip.ClearZip();
        Zip.SetZipName("a.zip");
        Zip.ReadZip();
        EXPECT_THAT(Names(), ElementsAre(each.Name)) << each.Name;
        Shell("rm -rf out");
        EXPECT_EQ(Zip.UnZip(), 1);
        const auto directory = ExtractFilePath(each.Target);
        auto expected = TTree{{each.Target, "text"}};
        if (!directory.empty())
            expected[directory] = "";
        EXPECT_EQ(ReadTree("out"), expected) << each.Name;
    }
    // Written without the field, the entry would lose its name in every other program.
    writeArchive(cases[0]);
    WriteFile("new", "");
    EXPECT_THAT([&] { Pack({"new"}); }, Raises<EZipRefused>("spoiling its entry 七个.txt"));
}

TEST_F(ZipDirectory, SixtyFourBitRecordsAreRefusedOnlyWhenTheyAreNeeded) {
    Shell("echo text >f && rm a.zip && zip -q -fz a.zip f && echo text | zip -q piped.zip -");
    EXPECT_THAT([&] { Zip.ReadZip(); }, Raises<EZipLimit>("64-bit"));
    Zip.SetZipName("piped.zip");
    Zip.UnZip();
    EXPECT_EQ(ReadTree("out"), (TTree{{"-", "text\n"}}));
}

TEST_F(ZipDirectory, HoldsAtMost65520Entries) {
    const auto refused =
        Raises<EZipLimit>("The archive holds more than 65,520 entries, more than Quorvel takes");
    for (const int count : {65'521, 65'535, 65'536 + 3}) {
        WriteArchive("a.zip", std::vector<TMadeEntry>(count, {"f", ""}));
        EXPECT_THAT([&] { Zip.OpenZip(); }, refused) << count;
        EXPECT_EQ(Zip.Count(), 0);
    }
    // Nor does the recovery scan take more of them.
    CutAt(EndMark);
    Zip.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    EXPECT_THAT([&] { Zip.OpenZip(); }, refused);
    WriteFile("new", "");
    Zip.IncompleteZipMode = TIncompleteZipMode::izAssumeMulti;
    WriteArchive("a.zip", std::vector<TMadeEntry>(65'535, {"f", ""}));
    const auto before = ReadFile("a.zip");
    EXPECT_THAT([&] { Pack({"new"}); }, refused);
    EXPECT_TRUE(ReadFile("a.zip") == before);

    WriteArchive("a.zip", std::vector<TMadeEntry>(65'520, {"f", ""}));
    Zip.ReadZip();
    EXPECT_EQ(Zip.Count(), 65'520);
}

TEST_F(ZipDirectory, OffsetsAreRightUpTo4GiB) {
    constexpr std::uint32_t hole = 0xFFFF0000;
    WriteArchive("near.zip", {{"far", "away"}});
    Patch("near.zip", CentralMark, 0, 42, LittleEndian(hole, 4));
    Patch("near.zip", EndMark, 0, 16, LittleEndian(hole + 37, 4));
    Shell("truncate -s " + std::to_string(hole) + " a.zip && cat near.zip >>a.zip");
    Zip.UnZip();
    EXPECT_EQ(ReadTree("out"), (TTree{{"far", "away"}}));
}

} // namespace
