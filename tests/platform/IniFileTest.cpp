#include "platform/IniFile.h"

#include "platform/Files.h"
#include "tests/support/Sandbox.h"

namespace {

using IniFile = TSandboxTest;

TEST_F(IniFile, IsReadByTheProfileRules) {
    WriteFile("a.ini",
              "\xEF\xBB\xBF[ One ]\r\n;Off=1\r\n  Key  =  a=b ; c  \r\nKey=second\r\nQuoted=\" x \"\r\n"
              "Old=caf\xE9\r\nPath=C:\\new\r\nHex=0x258\r\nWord=abc\r\nLong=" +
                  std::string(3000, 'x'));
    const TIniFile ini("./a.ini");
    const std::pair<const char*, std::string> cases[] = {
        {"KEY", "a=b ; c"},  {";Off", "none"},    {"Quoted", " x "},
        {"Old", "café"},     {"Path", "C:\\new"}, {"Long", std::string(2047, 'x')},
        {"Missing", "none"},
    };
    for (const auto& [key, value] : cases)
        EXPECT_EQ(ini.ReadString("one", key, "none"), value) << key;
    EXPECT_EQ(ini.ReadInteger("One", "Hex", 1), 600);
    EXPECT_EQ(ini.ReadInteger("One", "Word", 1), 1);
}

TEST_F(IniFile, WritingKeepsOtherLinesTheLinkAndTheMode) {
    WriteTree(".", {{"real", "; mine\n[A]\nkey = 1\nOther=2\n\n[B]\nx"}, {"link", "-> real"}});
    Shell("chmod 600 real");
    TIniFile ini("./link");
    ini.WriteInteger("a", "KEY", -5);
    ini.WriteString("A", "New", "text");
    ini.WriteString("C", "Injected", "x\nEditor=evil");
    ini.UpdateFile();
    EXPECT_EQ(ReadFile("real"), "; mine\n[A]\nkey =-5\nOther=2\nNew=text\n\n[B]\nx\n[C]\nInjected=\n");
    EXPECT_EQ(Shell("stat -c %a real"), "600\n");
}

TEST_F(IniFile, OddPathsComeBackUnchanged) {
    for (const std::string path : {" blanks ", "\"quoted\"", "latin\xE9", "Привет"}) {
        MakeDirectory(path);
        TIniFile ini("./a.ini");
        ini.WriteString("A", "Path", path);
        ini.UpdateFile();
        EXPECT_EQ(TIniFile("./a.ini").ReadPath("A", "Path", ""), path);
    }
}

TEST_F(IniFile, AFileThatCannotBeKeptWholeIsNotWritten) {
    Shell("echo old | tee read-only write-only huge; chmod 400 read-only; chmod 200 write-only; "
          "truncate -s 1G huge");
    const TUnprivileged user;
    for (const std::string name : {"./read-only", "./write-only", "./huge", "./missing/a.ini"})
        EXPECT_THAT([&] { TIniFile(name).UpdateFile(); },
                    testing::ThrowsMessage<EIniFileException>("Unable to write to " + name));
}

} // namespace
