#include "platform/Text.h"
#include "tests/support/CloseFault.h"
#include "tests/zip/support/Codecs.h"
#include "tests/zip/support/ZipTest.h"

#include <csignal>
#include <numeric>

namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using ZipExtraction = TZipTest;

TMadeEntry DeflatedEntry(const std::string& name, const std::string& content) {
    TMadeEntry entry(name, content);
    entry.Header.CompressionMethod = TMethod::Deflated;
    entry.Data = Deflated(content, 6).Data;
    return entry;
}

TEST_F(ZipExtraction, FiresItsEventsInOrder) {
    WriteArchive(
        "a.zip",
        {{"d/", ""}, DeflatedEntry("d/big", Prose(100'000)), {"skipped", ""}, {"moved", Noise(25'000)}});
    TStrings events;
    Zip.OnStartUnZipInfo = [&](int files, std::int64_t bytes, bool&) {
        events.push_back(Format("%d files, %ld bytes", files, bytes));
    };
    Zip.OnStartUnZip = [&](int index, std::string& name, bool& skip) {
        events.push_back("start " + name);
        skip = index == 2;
        name = index == 3 ? "else/where" : name;
    };
    Zip.OnFilePercentDone = [&](int percent) { events.push_back(std::to_string(percent)); };
    Zip.OnTotalPercentDone = [&](int percent) { events.back() += '/' + std::to_string(percent); };
    Zip.OnEndUnZip = [&](int, const std::string& name) { events.push_back("end " + name); };
    Zip.OnUnZipComplete = [&](int count) { events.push_back(Format("%d done", count)); };
    EXPECT_EQ(Zip.UnZip(), 3);
    EXPECT_THAT(events, ElementsAre("3 files, 125000 bytes", "start out/d/big", "33/26", "66/52", "98/79",
                                    "100/80", "end out/d/big", "start out/skipped", "start out/moved",
                                    "100/100", "end else/where", "3 done"));
    EXPECT_TRUE(FileExists("else/where"));

    Zip.OnStartUnZipInfo = [](int, std::int64_t, bool& stopNow) { stopNow = true; };
    EXPECT_EQ(Zip.UnZip(), 0);
}

TEST_F(ZipExtraction, LetsMessagesThroughUnlessToldNotTo) {
    WriteArchive("a.zip", {{"f", Noise(100'000)}});
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    int calls = 0;
    User.OnProcessMessages = [&calls] { ++calls; };
    Zip.UnZip();
    Zip.DoProcessMessages = false;
    Zip.UnZip();
    EXPECT_EQ(calls, 4);
}

TEST_F(ZipExtraction, SelectsByPatternOrByExactName) {
    WriteArchive("a.zip", {{"d/", ""}, {"d/É.txt", "1"}, {"d/é.txt", "2"}, {"d/*.txt", "3"}, {"d/b.c", "4"}});
    const struct {
        bool Exact;
        TStrings Lines;
        TTree Files;
    } cases[] = {
        {false, {"D/É.TXT"}, {{"É.txt", "1"}, {"é.txt", "2"}}},
        {false, {"*.c", "b.c"}, {{"b.c", "4"}}},
        {false, {"d/"}, {}},
        {true, {"d/é.txt", "d/*.txt"}, {{"é.txt", "2"}, {"*.txt", "3"}}},
    };
    Zip.DoAll = Zip.RecreateDirs = false;
    for (const auto& each : cases) {
        Shell("rm -rf out");
        Zip.ExactNames = each.Exact;
        Zip.FilesList = each.Lines;
        EXPECT_EQ(Zip.UnZip(), std::ssize(each.Files));
        EXPECT_EQ(ReadTree("out"), each.Files);
        EXPECT_THAT(Zip.FilesList, ElementsAre());
    }
}

TEST_F(ZipExtraction, CutsRootDirAndTakesAnEmptyDestDirForTheCurrentOne) {
    WriteArchive("a.zip", {{"top/in/a", "1"}, {"other/b", "2"}});
    Zip.SetDestDir("");
    Zip.SetRootDir("top");
    Zip.UnZip();
    EXPECT_EQ(ReadFile("in/a") + ReadFile("other/b"), "12");
}

TEST_F(ZipExtraction, NothingLandsOutsideDestDir) {
    const TTree outside{{"up/", ""}, {"up/precious", "old"}};
    WriteTree("box", outside);
    WriteTree("box/out", {{"link", "-> ../up/precious"}, {"dir", "-> ../up"}});
    TMadeEntry link("new link", "../up");
    link.Header.ExternalAttributes = 0120777U << 16;
    const auto fromDos = [](const std::string& name, const std::string& content) {
        TMadeEntry entry(name, content);
        entry.Header.VersionMadeBy = 20; // where a backslash is a separator
        return entry;
    };
    WriteArchive("a.zip", {{"../a", "1"},
                           fromDos("..\\up\\..\\b", "2"),
                           {"/c", "3"},
                           fromDos("C:\\d", "4"),
                           {"c:e", "5"},
                           {"x/..", "6"},
                           {"..\0/f"s, "7"},
                           {"link", "8"},
                           {"dir/precious", "9"},
                           {"dir/sub/", ""},
                           {"../../", ""},
                           link});
    Zip.SetDestDir("box/out");
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    Zip.UnZip();

    EXPECT_EQ(ReadTree("box/out"), (TTree{{"a", "1"},
                                          {"up/", ""},
                                          {"up/b", "2"},
                                          {"c", "3"},
                                          {"d", "4"},
                                          {"c:e", "5"},
                                          {".._/", ""},
                                          {".._/f", "7"},
                                          {"link", "8"},
                                          {"dir", "-> ../up"},
                                          {"new link", "../up"}}));
    EXPECT_THAT(Failures(),
                ElementsAre("box/out/x/..: cannot be created", "box/out/dir/precious: cannot be created",
                            "box/out/dir/sub/: cannot be created"));
    Shell("rm -r box/out");
    EXPECT_EQ(ReadTree("box"), outside);
}

TEST_F(ZipExtraction, ABadEntryLeavesTheOldFileAndNothingElse) {
    std::vector<TMadeEntry> entries{{"crc", "new"},
                                    {"longer", "new"},
                                    {"shorter", "new"},
                                    {"method", ""},
                                    DeflatedEntry("new/dir/garbled", Prose(999)),
                                    {"good", "new"}};
    entries[0].Header.Crc32 ^= 1;
    entries[1].Data += "er";
    entries[2].Header.UncompressedSize += 1;
    entries[3].Header.CompressionMethod = static_cast<TMethod>(12);
    entries[4].Data.resize(50);
    WriteArchive("a.zip", entries);
    TTree tree{{"crc", "old"}, {"longer", "old"}, {"shorter", "old"}, {"method", "old"}, {"good", "old"}};
    WriteTree("out", tree);
    Zip.OverwriteMode = TUZOverwriteMode::Always;

    EXPECT_EQ(Zip.UnZip(), 1);
    tree["good"] = "new";
    EXPECT_EQ(ReadTree("out"), tree);
    EXPECT_THAT(Failures(), ElementsAre("crc: bad CRC", "longer: bad CRC", "shorter: bad CRC",
                                        "method: unknown compression method", "new/dir/garbled: bad CRC"));
    EXPECT_THAT(User.Texts(), ElementsAre("Unknown Compression Method"));
}

TEST_F(ZipExtraction, ReplacesOldFilesInTheirOrderAndReportsThoseThatFail) {
    std::vector<TMadeEntry> entries;
    TTree old, expected{{"d0/", ""}, {"d1/", ""}, {"d2/", ""}};
    for (int index = 0; index < 150; ++index) {
        const auto name = Format("d%d/f%d", index % 3, index);
        entries.emplace_back(name, Format("new %d", index));
        old[name] = "old";
        expected[name] = entries.back().Data;
    }
    entries.emplace_back("d0/f0", "newest"); // the last of a name wins
    expected["d0/f0"] = "newest";
    entries.emplace_back("gone", "new");
    old["gone"] = "old";
    WriteArchive("a.zip", entries);
    WriteTree("out", old);
    Zip.OverwriteMode = TUZOverwriteMode::Always;

    // A pipe takes the old file's place while the new one is written.
    int current = 0;
    Zip.OnStartUnZip = [&](int index, std::string&, bool&) { current = index; };
    Zip.OnFilePercentDone = [&](int) {
        if (current == 151 && FileInfo("out/gone")->IsFile())
            Shell("rm out/gone && mkfifo out/gone");
    };
    std::vector<int> ended;
    Zip.OnEndUnZip = [&](int index, const std::string&) { ended.push_back(index); };
    EXPECT_EQ(Zip.UnZip(), 151);
    std::vector<int> inOrder(151);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(ended, inOrder);
    EXPECT_THAT(Failures(), ElementsAre("out/gone: cannot be created"));
    Shell("rm out/gone");
    EXPECT_EQ(ReadTree("out"), expected);
}

TEST_F(ZipExtraction, TellsOfEveryEntryInItsTurnWhateverIsReplaced) {
    // Every other file replaces an old one that takes a while to give way; one cannot be created where a
    // directory is, and one is damaged.
    std::vector<TMadeEntry> entries;
    for (int index = 1; index <= 8; ++index) {
        entries.emplace_back(Format("f%d", index), index % 2 == 1 ? "slow" : Format("new %d", index));
        if (index % 2 == 1)
            WriteFile(Format("out/f%d", index), "old");
    }
    WriteFile("out/f4/inside", "");
    entries[5].Header.Crc32 ^= 1;
    WriteArchive("a.zip", entries);

    TStrings events;
    Zip.OnStartUnZip = [&](int index, std::string&, bool&) { events.push_back(Format("start %d", index)); };
    Zip.OnPromptForOverwrite = [&](bool& overWriteIt, int index, std::string&) {
        events.push_back(Format("ask %d", index));
        overWriteIt = true;
    };
    Zip.OnEndUnZip = [&](int index, const std::string&) { events.push_back(Format("end %d", index)); };
    Zip.OnSkippingFile = [&](TSkipReason, const std::string&, int index, bool&) {
        events.push_back(Format("skip %d", index));
    };
    Zip.OnBadCRC = [&](std::uint32_t, std::uint32_t, int index) {
        events.push_back(Format("bad %d", index));
    };
    for (const auto mode : {TUZOverwriteMode::Always, TUZOverwriteMode::Prompt}) {
        events.clear();
        Zip.OverwriteMode = mode;
        const TCloseFault slow("slow", std::chrono::milliseconds(50));
        EXPECT_EQ(Zip.UnZip(), 6);
        EXPECT_EQ(slow.Count(), 4);

        // A start does not wait for those before it, but a question does.
        TStrings starts, asks, outcomes;
        for (const auto& event : events) {
            auto& kind = event.starts_with("start") ? starts : event.starts_with("ask") ? asks : outcomes;
            if (&kind == &asks) {
                EXPECT_EQ(outcomes.size(), std::stoul(event.substr(4))) << event;
            }
            kind.push_back(event);
        }
        EXPECT_THAT(starts, ElementsAre("start 0", "start 1", "start 2", "start 3", "start 4", "start 5",
                                        "start 6", "start 7"));
        EXPECT_THAT(outcomes,
                    ElementsAre("end 0", "end 1", "end 2", "skip 3", "end 4", "bad 5", "end 6", "end 7"));
        // The second time about every file that the first one wrote.
        EXPECT_EQ(asks.size(), mode == TUZOverwriteMode::Prompt ? 6U : 0U);
        EXPECT_EQ(ReadFile("out/f7"), "slow");
    }
}

TEST_F(ZipExtraction, AFileThatCannotTakeItsPlaceIsToldOfInItsTurn) {
    // The first file is slow to give way, and then cannot: a pipe has taken its name, or the rename fails
    // as it does on a read-only or busy file system, or for a file of another user in a sticky directory.
    WriteArchive("a.zip", {{"f0", "slow"}, {"f1", "1"}, {"f2", "2"}});
    WriteFile("out/f2/inside", "");
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    for (const int error : {EEXIST, EACCES, EPERM, EROFS, EBUSY}) {
        const TFailureLog log(Zip);
        TStrings ended;
        Zip.OnEndUnZip = [&](int index, const std::string&) {
            ended.push_back(Format("%d after %zu failures", index, log.Failures().size()));
        };
        Shell("rm -rf out/f0 out/f1 && echo old >out/f0");
        Zip.OnFilePercentDone = [&](int) {
            if (error == EEXIST && FileInfo("out/f0")->IsFile())
                Shell("rm out/f0 && mkfifo out/f0");
        };
        const TCloseFault slow("slow", std::chrono::milliseconds(100), error == EEXIST ? 0 : error);
        EXPECT_EQ(Zip.UnZip(), 1);
        EXPECT_THAT(Failures(log), ElementsAre("out/f0: cannot be created", "out/f2: cannot be created"))
            << error;
        EXPECT_THAT(ended, ElementsAre("1 after 1 failures")) << error;
        EXPECT_EQ(ReadFile("out/f1"), "1");
        if (error != EEXIST) {
            EXPECT_EQ(ReadFile("out/f0"), "old\n");
        }
    }
}

TEST_F(ZipExtraction, OutcomesThatWaitForTheirTurnNeedNoHandler) {
    std::vector<TMadeEntry> entries{{"f0", "slow"}, {"crc", "new"}, {"f2", "2"}};
    entries[1].Header.Crc32 ^= 1;
    WriteArchive("a.zip", entries);
    WriteFile("out/f0", "old");
    WriteFile("out/f2/inside", "");
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    Zip.OnBadCRC = nullptr;
    Zip.OnSkippingFile = nullptr;
    for (const int error : {0, EACCES}) {
        const TCloseFault slow("slow", std::chrono::milliseconds(50), error);
        EXPECT_EQ(Zip.UnZip(), error == 0 ? 1 : 0);
    }
}

TEST_F(ZipExtraction, NothingIsAskedBeforeTheEntriesInFrontAreToldOf) {
    // The file in front takes a while to give way to its new one.
    WriteFile("first", "slow");
    WriteFile("locked", "text");
    Shell("zip -q b.zip first && zip -q -P right b.zip locked");
    TMadeEntry method("method", "");
    method.Header.CompressionMethod = static_cast<TMethod>(12);
    WriteArchive("a.zip", {{"first", "slow"}, method});
    Zip.OverwriteMode = TUZOverwriteMode::Always;

    TStrings events;
    Zip.OnEndUnZip = [&](int index, const std::string&) {
        events.push_back(Format("end %d after %zu messages", index, User.Messages.size()));
    };
    Zip.OnBadPassword = [&](int index, std::string& password) {
        events.push_back(Format("password for %d", index));
        password = "right";
    };
    for (const char* archive : {"a.zip", "b.zip"}) {
        WriteFile("out/first", "old");
        Zip.SetZipName(archive);
        const TCloseFault slow("slow", std::chrono::milliseconds(100));
        Zip.UnZip();
    }
    EXPECT_THAT(events, ElementsAre("end 0 after 0 messages", "end 0 after 1 messages", "password for 1",
                                    "end 1 after 1 messages"));
    EXPECT_THAT(User.Texts(), ElementsAre("Unknown Compression Method"));
}

TEST_F(ZipExtraction, TheLastOfANameWinsHoweverLongTheFirstTakesToGiveWay) {
    WriteArchive("a.zip", {{"same", "first"}, {"same", "second"}});
    WriteFile("out/same", "old");
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    const TCloseFault slow("first", std::chrono::milliseconds(300));
    EXPECT_EQ(Zip.UnZip(), 2);
    EXPECT_EQ(slow.Count(), 1);
    EXPECT_EQ(ReadTree("out"), (TTree{{"same", "second"}}));
}

TEST_F(ZipExtraction, ACloseThatFindsTheDiskFullEndsTheRunAndKeepsTheOldFile) {
    for (const bool replacing : {true, false}) {
        Shell("rm -rf out");
        TTree old{{"before", "old"}};
        if (replacing)
            old["full"] = "old";
        WriteTree("out", old);
        WriteArchive("a.zip", {{"before", "1"}, {"full", "2"}, {"after", "3"}});
        Zip.OverwriteMode = TUZOverwriteMode::Always;
        std::vector<int> ended;
        Zip.OnEndUnZip = [&](int index, const std::string&) { ended.push_back(index); };
        const TCloseFault full("2", std::chrono::milliseconds(0), ENOSPC);
        EXPECT_THAT([&] { Zip.UnZip(); }, Raises<ECantWriteUCF>("Cant write uncompressed file")) << replacing;
        EXPECT_EQ(full.Count(), 1);
        EXPECT_THAT(Failures(), ElementsAre());

        // An old file gives way on another thread, and the next entry may be written before the failure is
        // known. If it is, it is told of.
        old["before"] = "1";
        if (replacing && FileExists("out/after")) {
            old["after"] = "3";
            EXPECT_THAT(ended, ElementsAre(0, 2));
        } else {
            EXPECT_THAT(ended, ElementsAre(0)) << replacing;
        }
        EXPECT_EQ(ReadTree("out"), old) << replacing;
    }
}

TEST_F(ZipExtraction, AKillLeavesEveryOldFileOrItsWholeNewOne) {
    std::vector<TMadeEntry> entries;
    for (int index = 0; index < 100; ++index) {
        entries.push_back(DeflatedEntry(Format("f%02d", index), Prose(20'000 + index)));
        WriteFile(Format("out/f%02d", index), "old");
    }
    WriteArchive("a.zip", entries);
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    // While some of those before are taking their places.
    Zip.OnStartUnZip = [](int index, std::string&, bool&) {
        if (index == 60)
            std::raise(SIGKILL);
    };
    EXPECT_EXIT(Zip.UnZip(), testing::KilledBySignal(SIGKILL), "");
    int replaced = 0;
    for (int index = 0; index < 100; ++index) {
        const auto content = ReadFile(Format("out/f%02d", index));
        EXPECT_TRUE(content == "old" || content == Prose(20'000 + index)) << index;
        replaced += content != "old";
    }
    EXPECT_GT(replaced, 0);
}

// Each local header is quoted in a stored block of the entry before it, and all entries end in one kernel.
TEST_F(ZipExtraction, EntriesThatShareTheirDataAreRefusedBeforeAnythingIsWritten) {
    const auto kernel = Deflated(std::string(200'000, 'x'), 9).Data;
    std::vector<TRawEntry> entries(4);
    std::string content(200'000, 'x');
    std::string data = kernel;
    for (int index = 3; index >= 0; --index) {
        auto& entry = entries[index];
        entry = {.Name = std::to_string(index),
                 .Method = 8,
                 .Crc = CrcOf(content),
                 .CompressedSize = static_cast<std::uint32_t>(data.size()),
                 .UncompressedSize = static_cast<std::uint32_t>(content.size())};
        const auto header = entry.LocalHeader();
        content.insert(0, header);
        data.insert(0, '\0' + LittleEndian(header.size(), 2) + LittleEndian(~header.size(), 2) + header);
    }
    auto archive = data.substr(5); // from the first local header on
    for (std::size_t index = 1; index < entries.size(); ++index)
        entries[index].Offset = entries[index - 1].Offset + entries[index - 1].LocalHeader().size() + 5;
    TRawEntry plain{.Name = "plain", .Crc = CrcOf("text"), .CompressedSize = 4, .UncompressedSize = 4};
    plain.Offset = archive.size();
    archive += plain.LocalHeader() + "text";
    entries.push_back(plain);
    WriteFile("a.zip", archive + CentralDirectory(entries, archive.size()));
    EXPECT_THAT(TryShell("unzip -tq a.zip").Output, testing::HasSubstr("overlapped"));

    EXPECT_EQ(Zip.UnZip(), 1);
    EXPECT_EQ(ReadTree("out"), (TTree{{"plain", "text"}}));
    const auto reason = ": damaged archive, its data overlaps another entry";
    EXPECT_THAT(Failures(), ElementsAre("0"s + reason, "1"s + reason, "2"s + reason, "3"s + reason));
}

TEST_F(ZipExtraction, AnEmptyFileMayHaveAMethodAndNoData) {
    WriteArchive("a.zip", {DeflatedEntry("empty", "")});
    EXPECT_EQ(Zip.UnZip(), 1);
}

TEST_F(ZipExtraction, AFailedWriteEndsTheRunAndLeavesNothing) {
    int completed = 0;
    Zip.OnUnZipComplete = [&completed](int count) { completed += count; };
    // The small ones fail only when the buffer is flushed.
    for (const auto& entry : {TMadeEntry("d/f", Prose(2000)), TMadeEntry("d/f", Prose(300'000)),
                              DeflatedEntry("d/f", Prose(2000)), DeflatedEntry("d/f", Prose(300'000))}) {
        Shell("rm -rf out");
        WriteArchive("a.zip", {{"before", "1"}, entry, {"after", "3"}});
        const TFileSizeLimit limit(1000);
        EXPECT_THAT([&] { Zip.UnZip(); }, Raises<ECantWriteUCF>("Cant write uncompressed file"));
        EXPECT_EQ(ReadTree("out"), (TTree{{"before", "1"}}));
    }
    EXPECT_EQ(completed, 4);
}

TEST_F(ZipExtraction, OverwritesAsTheModeSays) {
    Shell("mkdir in && cd in && for day in 1 2 3; do printf new >$day; touch -d 2010-01-0$day $day; done && "
          "zip -q ../a.zip 1 2 3");
    using enum TUZOverwriteMode;
    const std::pair<TUZOverwriteMode, std::string> cases[] = {{Always, "newnewnew"},
                                                              {Never, "oldoldold"},
                                                              {ifNewer, "oldoldnew"},
                                                              {ifOlder, "newoldold"},
                                                              {Prompt, "oldnewold"}};
    User.Answers = {TAnswer::No, TAnswer::Yes, TAnswer::No};
    for (const auto& [mode, result] : cases) {
        WriteTree("out", {{"1", "old"}, {"2", "old"}, {"3", "old"}});
        Shell("touch -d 2010-01-02 out/*");
        Zip.OverwriteMode = mode;
        Zip.UnZip();
        EXPECT_EQ(Shell("cat out/*"), result) << static_cast<int>(mode);
    }
    EXPECT_EQ(User.Messages.at(0).Text, "Replace existing file 1?");
    EXPECT_EQ(User.Messages.at(0).Title, "File Exists Alert");

    Zip.OnPromptForOverwrite = [](bool& overWriteIt, int index, std::string& name) {
        overWriteIt = index == 0;
        name += " (2)";
    };
    EXPECT_EQ(Zip.UnZip(), 1);
    EXPECT_EQ(ReadFile("out/1") + ReadFile("out/1 (2)"), "oldnew");
    EXPECT_THAT(Failures(), ElementsAre());
}

TEST_F(ZipExtraction, SkipsTargetsThatCannotBeCreated) {
    const std::string tooLong(300, 'n');
    WriteArchive("a.zip", {{"read-only", "new"},
                           {"directory", ""},
                           {"read-only/f", ""},
                           {"locked/f", ""},
                           {tooLong, ""},
                           {"pipe", ""}});
    Shell("mkdir -p out/directory out/locked && cd out && printf old >read-only && mkfifo pipe && chmod a-w "
          "read-only locked");
    const TUnprivileged user;
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    EXPECT_EQ(Zip.UnZip(), 0);
    EXPECT_THAT(Failures(),
                testing::AllOf(testing::SizeIs(6), testing::Each(testing::EndsWith("cannot be created"))));

    Zip.ReplaceReadOnly = true;
    EXPECT_EQ(Zip.UnZip(), 1);
    EXPECT_EQ(ReadFile("out/read-only"), "new");
}

TEST_F(ZipExtraction, GivesFilesTheirDateAndSafePermissions) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0104777U << 16, 0755}, {0100600U << 16, 0600},      {0640U << 16, 0640},
        {faReadOnly, 0444},     {0x80000 | faArchive, 0644}, {0, 0644}};
    std::vector<TMadeEntry> entries;
    for (const auto& [attributes, mode] : cases) {
        entries.emplace_back(std::to_string(attributes), "").Header.ExternalAttributes = attributes;
        entries.back().Header.DosDateTime = 0x2B2A0DD4; // 2001-09-10 01:46:40
    }
    WriteArchive("a.zip", entries);
    Zip.UnZip();
    for (const auto& [attributes, mode] : cases)
        EXPECT_EQ(FileInfo("out/" + std::to_string(attributes))->Mode & 07777, mode) << attributes;
    EXPECT_EQ(FileInfo("out/0")->WriteTime.Seconds, 1'000'086'400);

    Shell("cd out && rm 1 && chmod 600 0");
    Zip.RetainAttributes = false;
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    Zip.UnZip();
    EXPECT_EQ(Shell("stat -c %a out/0 out/1"), "600\n644\n");
}

TEST_F(ZipExtraction, AsksForPasswordsUntilOneIsRightOrRepeated) {
    WriteFile("f", Prose(5000));
    Shell("zip -q -P right a.zip f");
    WriteTree("out", {{"f", "old"}});
    Zip.OverwriteMode = TUZOverwriteMode::Always;
    EXPECT_EQ(Zip.UnZip(), 0);

    // Among so many, some get past the check byte and fail only at the CRC.
    int asked = 0;
    Zip.OnBadPassword = [&asked](int, std::string& password) {
        password = std::to_string(std::min(++asked, 5000));
    };
    EXPECT_EQ(Zip.UnZip(), 0);
    EXPECT_EQ(asked, 5001);
    EXPECT_EQ(ReadTree("out"), (TTree{{"f", "old"}}));
    EXPECT_THAT(Failures(), ElementsAre("f: encrypted", "f: wrong password"));

    Zip.OnBadPassword = [](int, std::string& password) { password = "right"; };
    EXPECT_EQ(Zip.UnZip(), 1);
    EXPECT_EQ(ReadFile("out/f"), Prose(5000));
}

TEST_F(ZipExtraction, AnEncryptionThatWeCannotDecodeIsReportedAsSuchAndNeverRetried) {
    WriteFile("aes", Prose(5000));
    Shell("7z a -mem=AES256 -pSeCret a.zip aes");
    TMadeEntry strong("strong", "text");
    strong.Header.Flags = TZipHeaderInfo::EncryptedFlag | 0x40;
    WriteArchive("b.zip", {strong, {"plain", "text"}});
    Zip.Password = "SeCret";
    int asked = 0;
    Zip.OnBadPassword = [&asked](int, std::string& password) {
        password = std::to_string(std::min(++asked, 3));
    };

    EXPECT_EQ(Zip.UnZip(), 0);
    Zip.SetZipName("b.zip");
    EXPECT_EQ(Zip.UnZip(), 1);
    EXPECT_EQ(asked, 0);
    EXPECT_THAT(Failures(), ElementsAre("aes: its encryption is not supported",
                                        "strong: its encryption is not supported"));
    EXPECT_EQ(ReadTree("out"), (TTree{{"plain", "text"}}));
    EXPECT_THAT(User.Texts(), ElementsAre());
}

TEST_F(ZipExtraction, AsksForNoOtherPasswordForAnEntryOfAnUnknownMethod) {
    WriteFile("f", Prose(5000));
    Shell("zip -q -P right a.zip f");
    Patch("a.zip", LocalMark, 0, 8, LittleEndian(12, 2));
    Patch("a.zip", CentralMark, 0, 10, LittleEndian(12, 2));
    Zip.Password = "right";
    int asked = 0;
    Zip.OnBadPassword = [&asked](int, std::string& password) {
        password = std::to_string(std::min(++asked, 3));
    };
    EXPECT_EQ(Zip.UnZip(), 0);
    EXPECT_EQ(asked, 0);
    EXPECT_THAT(Failures(), ElementsAre("f: unknown compression method"));
    EXPECT_THAT(User.Texts(), ElementsAre("Unknown Compression Method"));
}

} // namespace
