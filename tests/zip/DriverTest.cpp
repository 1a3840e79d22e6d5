#include "platform/Text.h"
#include "tests/zip/support/ZipTest.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <thread>

namespace {

class ZipDriver : public TSandboxTest {
protected:
    ZipDriver() { WriteTree("in", Files); }

    const TTree Files{
        {"d/", ""},
        {"d/.hidden/", ""},
        {"d/.hidden/noise", Noise(150'000)},
        {"d/empty", ""},
        {"d/ends.", "dot"},
        {"d/prose.txt", Prose(200'000)},
        {"d/Prose.txt", "case"},
        {"d/Привет", "not in the OEM code page"},
    };
};

TEST_F(ZipDriver, UnpacksWhatOtherProgramsPack) {
    for (const std::string command : {
             "zip -qr0 ../a.zip d",
             "zip -qr1 ../a.zip d",
             "zip -qr9 ../a.zip d",
             "zip -qr - d | cat >../a.zip",
             "zip -qr -P secret ../a.zip d",
             "7z a -mx9 ../a.zip d",
             "7z a -psecret ../a.zip d",
             "bsdtar --format zip -cf - d | cat >../a.zip",
             "bsdtar --format zip --options zip:encryption=traditional --passphrase secret -cf ../a.zip d",
             "zip -qr -s 64k ../a.zip d && cd .. && mv a.z01 a.001 && mv a.z02 a.002 && cp a.zip a.003",
         }) {
        Shell("rm -rf a.* out && (cd in && " + command + ") && zipdriver unpack -p secret a.zip out");
        EXPECT_TRUE(ReadTree("out") == Files) << command;
    }
}

TEST_F(ZipDriver, UnpacksTheSamplesOfTheOldMethods) {
    if (!SampleFile(""))
        GTEST_SKIP() << "QUORVEL_SAMPLES is not set";
    Shell("unzip -q " + *SampleFile("zip/shrunk.zip") + " -d expected");
    const auto expected = ReadTree("expected");
    for (const char* name : {"shrunk", "reduced-1", "reduced-4", "imploded"})
        Shell(Format("zipdriver unpack %s%s.zip %s", SampleFile("zip/")->c_str(), name, name));
    for (const char* name : {"shrunk", "reduced-1", "reduced-4"})
        EXPECT_TRUE(ReadTree(name) == expected) << name;
    EXPECT_TRUE(ReadFile("imploded/EXE/TEST.EXE") == expected.at("TEST.EXE"));
    EXPECT_TRUE(ReadFile("imploded/ΓÑßΓ.txt") == expected.at("TECT.TXT"));
}

TEST_F(ZipDriver, PacksWhatOtherProgramsUnpack) {
    for (int level = 0; level <= 9; ++level) {
        const std::string password = level % 3 == 0 ? "secret" : "";
        Shell("rm -f a.zip && cd in && zipdriver pack -l " + std::to_string(level) + " -p '" + password +
              "' ../a.zip d");
        EXPECT_TRUE(UnpackedByOthers("a.zip", password) == Files) << level;
        EXPECT_EQ(TryShell("unzip -tq -P wrong a.zip").ExitCode == 0, password.empty()) << level;
    }
}

TEST_F(ZipDriver, NamesAndModesComeOutAsTheyWentInWithEveryProgram) {
    const TTree accented{
        {"café.txt", "1"}, {"Grüße.txt", "2"}, {"Ελληνικά", "3"}, {"plain", "4"}, {"run", "5"}};
    // Only where a backslash may be a separator does another program take it for one.
    const TTree backslashes{{"back\\slash.txt", "5"}, {"d/", ""}, {"d/ends\\", "6"}};
    for (const auto& [files, programs] : {
             std::pair{accented, TStrings{"unzip -q", "7z x", "bsdtar xf", "zipdriver unpack"}},
             std::pair{backslashes, TStrings{"unzip -q", "7z x", "zipdriver unpack"}},
         }) {
        Shell("rm -rf files a.zip");
        WriteTree("files", files);
        // Modes within the usual umask, which some programs apply.
        Shell("cd files && find . -type f -exec chmod 600 {} + && find . -name '*a*' -type f -exec chmod 755 "
              "{} + && "
              "zipdriver pack ../a.zip *");
        const auto modes = [](const std::string& directory) {
            return Shell("cd " + directory + " && find . -type f -exec stat -c '%a %n' {} + | sort");
        };
        for (const auto& program : programs) {
            const auto target = program == "zipdriver unpack" ? " ." : "";
            Shell("rm -rf out && mkdir out && cd out && LC_ALL=C.UTF-8 " + program + " ../a.zip" + target);
            EXPECT_TRUE(ReadTree("out") == files) << program;
            EXPECT_EQ(modes("out"), modes("files")) << program;
        }
    }
}

TEST_F(ZipDriver, PacksTheFileThatAPathNamesThroughALink) {
    WriteTree(".", {{"f", "top"}, {"x/f", "in x"}, {"x/d/", ""}, {"dlink", "-> x/d"}});
    Shell("zipdriver pack a.zip dlink/../f dlink/../../f");
    EXPECT_EQ(Shell("unzip -Z1 a.zip"), "x/f\nf\n");
    EXPECT_EQ(Shell("unzip -p a.zip x/f"), "in x");
}

TEST_F(ZipDriver, ShowsTheControlCharactersOfNamesAsEscapes) {
    // An escape sequence that would set the terminal's title, a line break, and the one-byte form of CSI.
    // And that byte alone, as in a name from another code page.
    std::vector<TMadeEntry> entries{{"\x1B]2;owned\x07", "1"},
                                    {"two\nlines", "2"},
                                    {"csi\u009B2J", "3"},
                                    {std::string("c1\x9B") + "31mred", "4"}};
    entries[1].Header.Crc32 ^= 1;
    WriteArchive("a.zip", std::move(entries));
    EXPECT_EQ(Shell("zipdriver list a.zip"),
              "1\t\\x1B]2;owned\\x07\n1\ttwo\\nlines\n1\tcsi\\x9B2J\n1\tc1\\x9B31mred\n");
    const auto unpacked = TryShell("zipdriver unpack a.zip out");
    EXPECT_EQ(unpacked.ExitCode, 1);
    EXPECT_THAT(unpacked.Output, testing::HasSubstr("two\\nlines: bad CRC\n"));
    const auto packed = TryShell("zipdriver pack b.zip \"$(printf '\\033[2J')\"");
    EXPECT_EQ(packed.Output, "\\x1B[2J: no such file\n");
    const auto c1 = TryShell("zipdriver pack b.zip \"$(printf 'c1\\233')\"");
    EXPECT_EQ(c1.Output, "c1\\x9B: no such file\n");
    for (const auto& output : {unpacked.Output, packed.Output, c1.Output})
        EXPECT_EQ(output.find_first_of("\x1B\x07\x9B"), std::string::npos) << output;
}

TEST_F(ZipDriver, ListsAndUnpacksItsOwnBlockSet) {
    Shell("cd in && zipdriver pack -l 0 -b 200000 ../a.zip ./d/");
    EXPECT_THAT(Shell("zipdriver list a.002"), testing::HasSubstr("200000\td/prose.txt\n"));
    Shell("zipdriver unpack a.002 out");
    EXPECT_TRUE(ReadTree("out") == Files);

    Shell("rm -r a.001 out");
    const auto result = TryShell("zipdriver unpack a.002 out");
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_THAT(result.Output, testing::HasSubstr("Cannot find a.001, part 1 of the multi-disk set"));
}

TEST_F(ZipDriver, AKilledBlockRunLeavesNoPartOrTheWholeSet) {
    using namespace std::chrono;
    const TTree tree{{"k/", ""}, {"k/noise", Noise(2'500'000)}, {"k/prose", Prose(500'000)}};
    WriteTree("in", tree);
    Shell("mkdir tmp");
    const auto start =
        "(cd in && TMPDIR=../tmp exec zipdriver pack -l 1 -b 100000 ../set.zip k) >/dev/null 2>&1";
    const auto began = steady_clock::now();
    Shell(start);
    auto range = duration_cast<microseconds>(steady_clock::now() - began).count();
    const auto parts = Shell("ls set.*");
    ASSERT_GT(std::ranges::count(parts, '\n'), 10);
    const auto lastPart = parts.substr(parts.rfind('\n', parts.size() - 2) + 1, std::string::npos);

    // Not ours to wait for; it may linger as a zombie.
    const auto running = [](int pid) {
        std::string state;
        return std::getline(std::ifstream(Format("/proc/%d/stat", pid)), state) &&
               state.find(") Z") == std::string::npos;
    };
    std::mt19937 random(std::random_device{}());
    int whole = 0, none = 0;
    for (const auto stop = steady_clock::now() + seconds(60);
         none + whole < 40 && steady_clock::now() < stop;) {
        Shell("rm -rf set.* out");
        const int pid = std::stoi(Shell(std::string(start) + " & echo $!"));
        std::this_thread::sleep_for(
            microseconds(std::uniform_int_distribution<std::int64_t>(0, range)(random)));
        const bool killed = running(pid);
        kill(pid, SIGKILL);
        while (running(pid))
            std::this_thread::sleep_for(milliseconds(1));
        // What names the parts is out of reach of the kill, and done at once.
        std::this_thread::sleep_for(milliseconds(20));

        EXPECT_EQ(Shell("ls -A tmp"), "");
        const auto left = Shell("ls -A | grep -v '^in$\\|^tmp$' || true");
        // Aim at the run, however long it takes on a busy machine.
        range = killed ? range * 9 / 8 : range * 3 / 4;
        if (left.empty()) {
            ++none;
            continue;
        }
        ++whole;
        ASSERT_EQ(left, parts);
        Shell("zipdriver unpack " + lastPart.substr(0, lastPart.size() - 1) + " out");
        EXPECT_TRUE(ReadTree("out") == tree);
    }
    EXPECT_GT(none, 0);
    EXPECT_GT(whole, 0);
}

TEST_F(ZipDriver, FailsWheneverSomethingWasLeftOut) {
    Shell("zip -qr -P secret locked.zip in && head -c 1000 locked.zip >cut.zip && mkfifo in/pipe && "
          "ln -s d in/link && ln -s /dev/null in/device && ln -s nowhere in/broken");
    // Cut behind an archive stored in it, whose end record is the last one left.
    Shell("zip -q0 inner.zip in/d/empty && zip -q outer.zip inner.zip in/d/prose.txt && head -c "
          "$(unzip -Zv outer.zip in/d/prose.txt | awk '/offset of local header/ { print $NF }') outer.zip "
          ">nested.zip");
    const auto nested = ReadFile("nested.zip");
    const std::pair<std::string, std::string> cases[] = {
        {"unpack locked.zip out", "in/d/prose.txt: encrypted"},
        {"unpack cut.zip out", "Incomplete Zip File"},
        {"list cut.zip", "Incomplete Zip File"},
        {"list nested.zip", "Incomplete Zip File"},
        {"unpack nested.zip out", "nested.zip: damaged archive, some entries are missing"},
        {"pack nested.zip in/d/empty", "The archive is damaged"},
        {"pack a.zip in/pipe", "in/pipe: is not a regular file"},
        {"pack a.zip in/device", "in/device: is not a regular file"},
        {"pack a.zip in", "in/link: is a link to a directory"},
        {"pack a.zip in/d in/link", "in/link: is a link to a directory"},
        {"pack a.zip in/broken", "in/broken: is a broken link"},
        {"pack a.zip ./in/broken", "./in/broken: is a broken link"},
        {"pack a.zip in/d/../broken", "in/d/../broken: is a broken link"},
        {"pack a.zip in/", "in/broken: is a broken link"},
        {"pack a.zip missing", "missing: no such file"},
        {"pack a.zip in/../missing", "in/../missing: no such file"},
        {"pack a.zip missing/../in/d/empty", "missing/../in/d/empty: no such file"},
        {"pack a.zip in/d/empty/../empty", "in/d/empty/../empty: no such file"},
        {"pack -l 10 a.zip in", "The pack level"},
        {"pack -x 1 a.zip in", "usage:"},
        {"pack a.zip ''", "usage:"},
    };
    for (const auto& [arguments, words] : cases) {
        const auto result = TryShell("zipdriver " + arguments);
        EXPECT_EQ(result.ExitCode, 1) << arguments;
        // At the start of a line: a file is named as it was given, not by an absolute path.
        EXPECT_THAT("\n" + result.Output, testing::HasSubstr("\n" + words)) << arguments;
    }
    EXPECT_TRUE(ReadFile("nested.zip") == nested);
}

} // namespace
