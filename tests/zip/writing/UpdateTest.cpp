#include "platform/Text.h"
#include "tests/zip/support/ZipTest.h"
#include "zip/writing/ArchiveOutput.h"

#include <csignal>
#include <filesystem>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ZipUpdate : public TZipTest {
protected:
    static void WriteDated(const std::string& name, const std::string& content, int year) {
        WriteFile(name, content);
        Shell("touch -d " + std::to_string(year) + "-06-01 " + name);
    }

    // The run raises the error, and every file is as it was.
    template <typename Error>
    void ExpectRefused(const TStrings& lines, const std::string& words) {
        const auto before = ReadTree(".");
        EXPECT_THAT([&] { Pack(lines); }, Raises<Error>(words));
        EXPECT_TRUE(ReadTree(".") == before);
        EXPECT_THAT(Zip.FilesList, ElementsAre());
    }
};

TEST_F(ZipUpdate, EachActionReplacesAndAddsWhatItShould) {
    const struct {
        TZipAction Action;
        int Count;
        const char* Contents;
    } cases[] = {
        {TZipAction::zaUpdate, 2, "old old new old new "},
        {TZipAction::zaReplace, 4, "new new new old new "},
        {TZipAction::zaFreshen, 1, "old old new old "},
    };
    for (const auto& each : cases) {
        Shell("rm -rf a.zip docs");
        for (const char* name : {"docs/older", "docs/same", "docs/newer", "other"})
            WriteDated(name, "old ", 2010);
        Shell("zip -q a.zip docs/older docs/same docs/newer other");
        for (int year = 2009; const char* name : {"docs/older", "docs/same", "docs/newer", "docs/added"})
            WriteDated(name, "new ", year++);

        Zip.ZipAction = each.Action;
        Zip.ReadZip();
        EXPECT_EQ(Pack({"docs/*.*"}), each.Count);
        EXPECT_EQ(Shell("unzip -p a.zip"), each.Contents);
    }
}

TEST_F(ZipUpdate, FiresItsEventsInOrder) {
    for (const char* name : {"kept", "replaced", "skipped", "renamed"})
        WriteDated(name, Noise(100), 2010);
    Pack({"replaced", "kept"});
    WriteDated("replaced", Noise(50), 2011);

    TStrings events;
    Zip.SortMode = TZipSortMode::ByName;
    Zip.OnUpdate = [&](TUpdateAction action, int index) {
        events.push_back((action == TUpdateAction::uaKeeping ? "keep " : "replace ") + Zip.EntryName(index));
    };
    Zip.OnStartZipInfo = [&](int files, std::int64_t bytes, TEndCentral&, bool&) {
        events.push_back(Format("%d new, %ld bytes", files, bytes));
    };
    Zip.OnStartZip = [&](const std::string& name, TZipHeaderInfo& header, bool& skip) {
        events.push_back("start " + name);
        skip = name == "skipped";
        if (name == "renamed") {
            header.SetDirectory("d");
            header.SetFilename("other");
        }
    };
    Zip.OnFilePercentDone = [&](int percent) { events.push_back(std::to_string(percent)); };
    Zip.OnTotalPercentDone = [&](int percent) { events.back() += '/' + std::to_string(percent); };
    Zip.OnEndZip = [&](const std::string&, unsigned size, unsigned packed, unsigned total) {
        events.push_back(Format("end %u %u %u", size, packed, total));
    };
    Zip.OnZipComplete = [&](int count) { events.push_back(Format("%d done", count)); };
    Pack({"kept", "skipped", "renamed", "replaced", "kept"});

    EXPECT_THAT(events, ElementsAre("replace replaced", "start replaced", "100/11", "end 50 50 88",
                                    "keep kept", "3 new, 450 bytes", "start skipped", "start renamed",
                                    "100/43", "end 100 100 359", "2 done"));
    EXPECT_THAT(Failures(), ElementsAre("kept: its name is already in the archive"));
    EXPECT_THAT(Names(), ElementsAre("d/other", "kept", "replaced"));
    EXPECT_EQ(Zip.UnZip(), 3);
}

TEST_F(ZipUpdate, KeepsTheEntriesAndCommentsOfOtherPrograms) {
    const TTree files{{"old", Prose(50'000)}, {"Привет", "name"}, {"new", "text"}};
    WriteTree(".", files);
    for (const std::string command : {
             "zip -q - old Привет | cat >a.zip",
             "zip -q -P secret a.zip old Привет",
             "7z a a.zip old Привет",
             "bsdtar --format zip -cf - old Привет | cat >a.zip",
         }) {
        Shell("rm -f a.zip && " + command);
        Patch("a.zip", EndMark, 0, 20, LittleEndian(7, 2) + "comment");
        Pack({"new"});
        EXPECT_TRUE(UnpackedByOthers("a.zip", "secret") == files) << command;
        EXPECT_THAT(Shell("unzip -z a.zip"), HasSubstr("comment"));
        // Read as a stream, an entry is lost without its descriptor.
        EXPECT_TRUE(Shell("cat a.zip | bsdtar --passphrase secret -xOf - old") == files.at("old")) << command;
    }
}

TEST_F(ZipUpdate, KeepsWhatStandsBeforeTheFirstEntry) {
    Shell("seq 2000 >a && echo b >b && zip -q t.zip a && printf '#!/bin/sh\\nexit 0\\n' >script");
    const TTree files{{"a", ReadFile("a")}, {"b", "b\n"}};
    // A script in front of an archive whose offsets do not count it, one whose offsets do, and the program
    // of a self-extracting archive.
    const struct {
        const char* Front;
        const char* Make;
    } archives[] = {
        {"script", "cat script t.zip >a.zip"},
        {"script", "cat script t.zip >a.zip && zip -qA a.zip"},
        {"/usr/bin/unzipsfx", "cat /usr/bin/unzipsfx t.zip >a.zip && zip -qA a.zip && chmod +x a.zip"},
    };
    const struct {
        const char* What;
        std::function<void()> Run;
        TStrings Entries;
    } runs[] = {
        {"an added file", [this] { EXPECT_EQ(Pack({"b"}), 1); }, {"a", "b"}},
        {"a replaced entry", [this] { EXPECT_EQ(Pack({"a"}), 1); }, {"a"}},
        {"a new comment",
         [this] {
             Zip.ReadZip();
             Zip.SetZipComment("comment");
             EXPECT_EQ(Pack({}), 0);
             EXPECT_EQ(Shell("unzip -z a.zip | tail -1"), "comment\n");
         },
         {"a"}},
        {"all of them, twice",
         [this] {
             Zip.ReadZip();
             Zip.SetZipComment("comment");
             EXPECT_EQ(Pack({"a", "b"}), 2);
             EXPECT_EQ(Pack({"b"}), 1);
         },
         {"a", "b"}},
    };
    Zip.ZipAction = TZipAction::zaReplace;
    for (const auto& [front, make] : archives) {
        for (const auto& run : runs) {
            Shell(std::string("rm -f a.zip && ") + make);
            Zip.SetZipName("");
            Zip.SetZipName("a.zip");
            run.Run();
            const auto kept = ReadFile(front);
            EXPECT_TRUE(ReadFile("a.zip").starts_with(kept)) << front << ", " << run.What;
            // Neither program finds bytes that it does not know of.
            EXPECT_EQ(Shell("unzip -tq a.zip"), "No errors detected in compressed data of a.zip.\n");
            EXPECT_THAT(Shell("7z t a.zip"), HasSubstr(Format("Embedded Stub Size = %zu\n", kept.size())));
            TTree expected;
            for (const auto& name : run.Entries)
                expected[name] = files.at(name);
            EXPECT_TRUE(UnpackedByOthers("a.zip") == expected) << front << ", " << run.What;
        }
    }
    // The program still finds its archive.
    Shell("./a.zip -t");
}

TEST_F(ZipUpdate, AnEmptyArchiveKeepsWhatStandsBeforeItsDirectory) {
    // Its directory, of no records, begins behind the script, as its end record says.
    const std::string script = "#!/bin/sh\nexit 0\n";
    WriteFile("a.zip", script + std::string(EndMark) + std::string(8, '\0') + LittleEndian(0, 4) +
                           LittleEndian(script.size(), 4) + LittleEndian(0, 2));
    WriteFile("b", "b\n");
    EXPECT_EQ(Pack({"b"}), 1);
    EXPECT_TRUE(ReadFile("a.zip").starts_with(script));
    EXPECT_EQ(Shell("unzip -tq a.zip"), "No errors detected in compressed data of a.zip.\n");
    EXPECT_THAT(Shell("7z t a.zip"), HasSubstr(Format("Embedded Stub Size = %zu\n", script.size())));
    EXPECT_TRUE(UnpackedByOthers("a.zip") == (TTree{{"b", "b\n"}}));
}

TEST_F(ZipUpdate, AnEntryPackedFromAPipeKeepsItsWideDescriptor) {
    Shell("echo piped | zip -q - - | cat >a.zip && echo new >new");
    Pack({"new"});
    EXPECT_EQ(Shell("cat a.zip | bsdtar -xOf - && unzip -p a.zip"), "piped\nnew\npiped\nnew\n");
}

TEST_F(ZipUpdate, NamesAreStoredAsUtf8UnlessTheyArePlainAscii) {
    const struct {
        std::string Name, Stored;
        bool Utf8;
    } cases[] = {{"Plain", "Plain", false},         {"Café", "Café", true},
                 {"Grüße", "Grüße", true},          {"日本語", "日本語", true},
                 {"stray\xFF", "stray\xFF", false}, {"ends\\", "ends\\", false}};
    TTree files;
    for (const auto& each : cases)
        files[each.Name] = "text";
    WriteTree("in", files);
    Zip.SetRootDir("in");
    Zip.ZipAction = TZipAction::zaReplace;
    Pack({"*"});
    Pack({"*"});
    Pack({});

    const auto bytes = ReadFile("a.zip");
    for (const auto& each : cases) {
        const auto record = bytes.substr(bytes.rfind(each.Stored) - 46, 46);
        EXPECT_TRUE(record.starts_with(CentralMark)) << each.Name;
        EXPECT_EQ((record[9] & 8) != 0, each.Utf8) << each.Name;
        EXPECT_EQ(record[5], 3) << each.Name; // made on Unix, which the mode of every file says
    }
    Shell("unzip -t a.zip && 7z t a.zip && zipdriver unpack a.zip out");
    EXPECT_EQ(Zip.Count(), 6);
    EXPECT_EQ(ReadTree("out"), files);
}

TEST_F(ZipUpdate, AnOldEntryStaysWhenItsFileCannotBeReadUnlessARetrySucceeds) {
    WriteDated("f", "old", 2010);
    Pack({"f"});
    WriteFile("f", "new");
    Shell("chmod 0 f");
    const TUnprivileged user;
    EXPECT_EQ(Pack({"f"}), 0);
    EXPECT_EQ(Shell("unzip -p a.zip"), "old");

    Zip.OnSkippingFile = [](TSkipReason, const std::string& name, int, bool& retry) {
        std::filesystem::permissions(name, std::filesystem::perms::owner_read);
        retry = true;
    };
    EXPECT_EQ(Pack({"f"}), 1);
    EXPECT_EQ(Shell("unzip -p a.zip"), "new");
}

TEST_F(ZipUpdate, TheArchiveKeepsItsModeAndALinkToItStaysALink) {
    WriteTree(".", {{"a.zip", "-> store/real.zip"}, {"store/", ""}, {"one", "1"}, {"two", "2"}});
    Pack({"one"});
    Shell("chmod 662 store/real.zip");
    Pack({"two"});
    EXPECT_TRUE(LinkInfo("a.zip")->IsLink());
    EXPECT_EQ(Shell("stat -c %a store/real.zip && unzip -p store/real.zip"), "662\n12");

    Shell("chmod 444 store/real.zip");
    ExpectRefused<EFCreateError>({"one"}, "read-only");
}

TEST_F(ZipUpdate, AWriteThatFailsAnywhereCostsNothing) {
    WriteTree(".", {{"kept", Noise(140'000)}, {"new", Noise(150'000)}});
    Pack({"kept"});
    Shell("cp a.zip whole.zip && zipdriver pack whole.zip new");
    const auto size = FileInfo("whole.zip")->Size;
    Zip.Dispose = true;
    // In a kept entry, a new header, new data, the central directory and the end record.
    for (const std::uint64_t room :
         {std::uint64_t{0}, size / 4, std::uint64_t{140'070}, size - 5000, size - 50, size - 1}) {
        const TFileSizeLimit limit(room);
        ExpectRefused<ENotEnoughRoom>({"new"}, "Not enough room to write archive");
    }
}

TEST_F(ZipUpdate, AKillLeavesTheOldArchive) {
    WriteTree(".", {{"kept", "text"}, {"new", Noise(300'000)}});
    Pack({"kept"});
    const auto before = ReadFile("a.zip");
    Zip.OnEndZip = [](const auto&...) { std::raise(SIGKILL); }; // with much of the new one written
    EXPECT_EXIT(Pack({"new"}), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile("a.zip"), before);
}

TEST_F(ZipUpdate, RefusesWhatWouldLoseOrSpoilEntries) {
    WriteTree(".", {{"one", Prose(70'000)}, {"two", Noise(70'000)}, {"new", ""}});
    Shell("7z a -mem=AES256 -psecret a.zip one");
    ExpectRefused<EZipRefused>({"new"}, "entry one");
    Shell("rm a.zip && zip -q -fz a.zip one");
    ExpectRefused<EZipLimit>({"new"}, "64-bit");
    Shell("rm a.zip && zip -q -s 64k a.zip one two");
    ExpectRefused<EZipRefused>({"new"}, "multi-disk");
    WriteFile("a.zip", "no archive at all");
    ExpectRefused<EIncompleteZip>({"new"}, "");

    WriteArchive("a.zip", {{"a", "1"}, {"b", "2"}});
    Patch("a.zip", CentralMark, 1, 20, LittleEndian(9999, 4));
    ExpectRefused<EFatalUnzipError>({"new"}, "");
    WriteArchive("a.zip", {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    Patch("a.zip", CentralMark, 0, 0, "XX");
    Patch("a.zip", LocalMark, 1, 0, "XX");
    ExpectRefused<EZipRefused>({"new"}, "damaged");
    WriteArchive("a.zip", {{"a", "1"}, {"a", "2"}});
    ExpectRefused<EZipRefused>({"new"}, "hold a twice");
}

TEST_F(ZipUpdate, ABadLevelAStopAndAReadErrorEndTheRun) {
    WriteTree(".", {{"old", "text"}, {"new", "text"}});
    Pack({"old"});
    ExpectRefused<EReadError>({"new", "/proc/self/mem"}, "");
    Zip.OnStartZipInfo = [](int, std::int64_t, TEndCentral&, bool& stopNow) { stopNow = true; };
    ExpectRefused<EUserCanceled>({"new"}, "User canceled Zip operation");
    Zip.PackLevel = -1;
    ExpectRefused<EZipRefused>({"new"}, "pack level");
}

TEST_F(ZipUpdate, NoSizeOrCountWrapsAround) {
    // Sparse, and never read.
    const TTempDirectory elsewhere;
    Shell("touch new && truncate -s 4G " + elsewhere / "huge");
    EXPECT_EQ(Pack({elsewhere / "huge", "new"}), 1);
    EXPECT_THAT(Failures(),
                ElementsAre(elsewhere / "huge" + ": is 4 GiB or larger, more than a zip archive can hold"));
    EXPECT_THAT(Names(), ElementsAre("new"));

    std::vector<TMadeEntry> entries;
    entries.reserve(TSortedZip::MostEntries);
    for (int index = 0; index < TSortedZip::MostEntries; ++index)
        entries.emplace_back(std::to_string(index), "");
    WriteArchive("a.zip", entries);
    ExpectRefused<EZipLimit>({"new"}, "more than 65,520 entries");

    auto file = TFileStream::Create(elsewhere / "archive");
    TOutputStream output(file);
    output.Seek(UINT32_MAX - 1);
    output.WriteBuffer(BytesOf("x"));
    EXPECT_THROW(output.WriteBuffer(BytesOf("x")), EZipLimit);
}

TEST_F(ZipUpdate, AFileThatChangesWhileItIsPackedIsLeftOutAndItsOldEntryStays) {
    const std::function<void()> changes[] = {
        [] { std::filesystem::resize_file("f", 200'000); },
        [] { std::filesystem::resize_file("f", 400'000); },
        [] { Shell("touch -d tomorrow f"); },
        // Rewritten in place, with its old write time put back.
        [] { Shell("touch -r f time && head -c 350000 /dev/zero >f && touch -r time f"); },
    };
    std::size_t runs = 0;
    for (const auto multiMode : {TMultiMode::mmNone, TMultiMode::mmBlocks}) {
        for (const std::string password : {"", "secret"}) {
            for (int change = 0; change < std::ssize(changes); ++change) {
                Shell("rm -f a.* && echo old >f && touch -d 2010-01-01 f && echo other >other");
                Zip.Password.clear();
                if (multiMode == TMultiMode::mmNone)
                    Pack({"f"}); // which a block set cannot update
                WriteFile("f", Noise(300'000));
                Zip.Password = password;
                Zip.Dispose = true;
                Zip.MultiZipInfo.MultiMode = multiMode;
                Zip.OnFilePercentDone = [&, changed = false](int) mutable {
                    if (!std::exchange(changed, true))
                        changes[change]();
                };
                const auto what = Format("%d %s %d", static_cast<int>(multiMode), password.c_str(), change);
                EXPECT_EQ(Pack({"f", "other"}), 1) << what;
                EXPECT_EQ(Failures().size(), ++runs) << what;
                EXPECT_EQ(Failures().back(), "f: changed while it was packed") << what;
                const TTree kept{{"f", "old\n"}, {"other", "other\n"}};
                if (multiMode == TMultiMode::mmNone)
                    EXPECT_TRUE(UnpackedByOthers("a.zip", password) == kept) << what;
                else
                    EXPECT_THAT(Names(), ElementsAre("other")) << what;
                EXPECT_TRUE(FileExists("f")) << what;
                Zip.OnFilePercentDone = nullptr;
            }
        }
    }
}

TEST_F(ZipUpdate, DisposeDeletesOnlyWhatThisRunPutIntoTheArchive) {
    WriteTree(".", {{"unchanged", "1"}, {"zipped", "2"}, {"spared", "3"}});
    Pack({"unchanged"});
    Zip.Dispose = true;
    Zip.OnDisposeFile = [](const std::string& name, bool& skip) {
        Shell("unzip -t a.zip " + name);
        skip = name == "spared";
    };
    EXPECT_EQ(Pack({"unchanged", "zipped", "spared", "a.zip"}), 3);
    EXPECT_EQ(Shell("ls"), "a.zip\nspared\nunchanged\n");
}

} // namespace
