#include "platform/Text.h"
#include "tests/zip/support/ZipTest.h"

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

TEST_F(ZipDriver, NamesComeOutAsTheyWentInWithEveryProgram) {
    const TTree accented{{"café.txt", "1"}, {"Grüße.txt", "2"}, {"Ελληνικά", "3"}, {"plain", "4"}};
    // Only where a backslash may be a separator does another program take it for one.
    const TTree backslashes{{"back\\slash.txt", "5"}, {"d/", ""}, {"d/ends\\", "6"}};
    for (const auto& [files, programs] : {
             std::pair{accented, TStrings{"unzip -q", "7z x", "bsdtar xf", "zipdriver unpack"}},
             std::pair{backslashes, TStrings{"unzip -q", "7z x", "zipdriver unpack"}},
         }) {
        Shell("rm -rf files a.zip");
        WriteTree("files", files);
        Shell("cd files && zipdriver pack ../a.zip *");
        for (const auto& program : programs) {
            const auto target = program == "zipdriver unpack" ? " ." : "";
            Shell("rm -rf out && mkdir out && cd out && LC_ALL=C.UTF-8 " + program + " ../a.zip" + target);
            EXPECT_TRUE(ReadTree("out") == files) << program;
        }
    }
}

TEST_F(ZipDriver, ListsAndUnpacksItsOwnBlockSet) {
    Shell("cd in && zipdriver pack -l 0 -b 200000 ../a.zip ./d/");
    EXPECT_THAT(Shell("zipdriver list a.002"), testing::HasSubstr("200000\td/prose.txt\n"));
    Shell("zipdriver unpack a.002 out");
    EXPECT_TRUE(ReadTree("out") == Files);
}

TEST_F(ZipDriver, FailsWheneverSomethingWasLeftOut) {
    Shell("zip -qr -P secret locked.zip in && head -c 1000 locked.zip >cut.zip && mkfifo in/pipe && "
          "ln -s d in/link && ln -s /dev/null in/device");
    const std::pair<std::string, std::string> cases[] = {
        {"unpack locked.zip out", "in/d/prose.txt: encrypted"},
        {"unpack cut.zip out", "Incomplete Zip File"},
        {"list cut.zip", "Incomplete Zip File"},
        {"pack a.zip in/pipe", "in/pipe: is not a regular file"},
        {"pack a.zip in/device", "in/device: is not a regular file"},
        {"pack a.zip in", "in/link: is a link to a directory"},
        {"pack a.zip missing", "missing: no such file"},
        {"pack -l 10 a.zip in", "pack level"},
        {"pack -x 1 a.zip in", "usage:"},
    };
    for (const auto& [arguments, words] : cases) {
        const auto result = TryShell("zipdriver " + arguments);
        EXPECT_EQ(result.ExitCode, 1) << arguments;
        EXPECT_THAT(result.Output, testing::HasSubstr(words));
    }
}

} // namespace
