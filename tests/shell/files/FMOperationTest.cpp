#include "shell/files/FMOperation.h"

#include "tests/support/Sandbox.h"
#include "tests/support/ScriptedUser.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class FMOperation : public TSandboxTest {
protected:
    FMOperation() {
        WriteTree(".", {{"from/", ""}, {"to/", ""}});
        Operation.OnGlobalDone = [this](int percent) { Percents.push_back(percent); };
    }

    TScriptedUser Script;
    TUnprivileged Unprivileged;
    TFMOperation Operation;
    std::vector<int> Percents;
};

const TTree Project{
    {"app/", ""},
    {"app/.git/", ""},
    {"app/.git/HEAD", "ref"},
    {"app/broken", "-> nowhere"},
    {"app/empty/", ""},
    {"app/latin\xE9 -\n", "odd"},
    {"app/outside", "-> ../../kept"},
    {"app/sealed/", ""},
    {"app/sealed/run", std::string(300'000, 'x')},
};

TEST_F(FMOperation, MovesAWholeTreeWithItsModesTimesAndLinksToAnyVolume) {
    const TTempDirectory otherVolume("/dev/shm");
    WriteFile("kept/file", "safe");
    for (const auto& target : {Sandbox / "to", otherVolume.Path}) {
        WriteTree("from", Project);
        Shell("cd from/app; touch -d @1000000000.5 sealed/run; chmod 551 sealed/run; chmod 550 sealed");
        EXPECT_EQ(TFMOperation::CalculateSize({"app"}, "from"), 300'006U);

        Operation.MoveFiles({"app"}, "from", target);
        EXPECT_THAT(Script.Texts(), IsEmpty());
        EXPECT_EQ(ReadTree(target), Project);
        EXPECT_EQ(Shell("cd " + target + "/app; stat -c %a sealed; stat -c '%a %.1Y' sealed/run"),
                  "550\n551 1000000000.5\n");
        EXPECT_THAT(ReadTree("from"), IsEmpty());
        EXPECT_EQ(ReadFile("kept/file"), "safe");
    }
}

TEST_F(FMOperation, DeletesLinksAndReadOnlyTreesButNothingBeyondThem) {
    WriteTree("from", Project);
    WriteTree(".", {{"kept/file", "safe"}, {"from/link", "-> ../kept"}, {"sealed/file", "stays"}});
    Shell("chmod -R a-w from/app/sealed sealed");
    Operation.DeleteFiles({"app", "link"}, "from");
    EXPECT_THAT(ReadTree("from"), IsEmpty());
    EXPECT_EQ(ReadFile("kept/file"), "safe");

    Operation.DeleteFiles({"file"}, "sealed");
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not delete file file"));
}

TEST_F(FMOperation, ReportsTheShareOfBytesAfterEachEntry) {
    WriteTree("from", {{"a", "1"}, {"docs/r", "123"}, {"docs/img/p", "12"}, {"empty/", ""}});
    Operation.MoveFiles({"a", "docs"}, "from", "to");
    EXPECT_THAT(Percents, ElementsAre(16, 16, 16, 50, 100, /* deleting */ 50, 83, 83, 83, 100));

    Percents.clear();
    Operation.CopyFiles({"empty"}, "from", "to");
    EXPECT_THAT(Percents, ElementsAre(0));
}

TEST_F(FMOperation, AsksBeforeOverwriting) {
    using enum TAnswer;
    const struct {
        std::deque<TAnswer> Answers;
        const char *Target, *Source;
        std::size_t ProgressEvents;
    } cases[] = {
        {{Yes, No, Yes}, "1b3", "2", 5},
        {{No, All}, "a23", "1", 5},
        {{Yes, Cancel}, "1bc", "123", 1},
    };
    for (const auto& each : cases) {
        WriteTree(
            ".",
            {{"from/x", "1"}, {"from/y", "2"}, {"from/z", "3"}, {"to/x", "a"}, {"to/y", "b"}, {"to/z", "c"}});
        Script.Answers = each.Answers;
        Percents.clear();
        Operation.MoveFiles({"x", "y", "z"}, "from", "to");
        EXPECT_EQ(Shell("cat to/*"), each.Target);
        EXPECT_EQ(Shell("cat from/*"), each.Source);
        EXPECT_EQ(Percents.size(), each.ProgressEvents);
        EXPECT_FALSE(Operation.OperationAborted);
    }
    EXPECT_EQ(Script.Texts().at(0), "Overwrite file x?");
}

TEST_F(FMOperation, CancelIsConfirmedAndThenAMoveDeletesNothing) {
    const TTree files{{"x", "1"}, {"y", "2"}, {"z", "3"}};
    WriteTree("from", files);
    Operation.OnGlobalDone = [this](int) { Operation.OperationAborted = true; };
    Script.Answers = {TAnswer::No, TAnswer::Yes};
    Operation.MoveFiles({"x", "y", "z"}, "from", "to");
    EXPECT_THAT(Script.Texts(), ElementsAre("Abort operation?", "Abort operation?"));
    EXPECT_TRUE(Operation.OperationAborted);
    EXPECT_EQ(Shell("cat to/*"), "12");
    EXPECT_EQ(ReadTree("from"), files);
}

TEST_F(FMOperation, AMoveThatWouldDestroyItsOwnSourceChangesNothing) {
    const struct {
        const char *Setup, *Name, *Target, *Message;
    } cases[] = {
        {"echo 1 >from/f", "f", "to/../from", "Could not copy file f"},
        {"echo 1 >from/f; ln from/f to/f", "f", "to", "Could not copy file f"},
        {"echo 1 >from/f; ln -s ../from/f to/f", "f", "to", "Could not copy file f"},
        {"echo 1 >to/f; ln -s ../to/f from/f", "f", "to", "Could not copy file f"},
        {"echo 1 >to/g; ln -s g to/f; ln -s ../to/f from/f", "f", "to", "Could not copy file f"},
        {"mkdir to/d; ln -s ../to/d from/d", "d", "to", "Could not copy file d"},
        {"mkdir -p from/d/empty", "d", "from", "Could not create directory d"},
        {"mkdir -p from/d/sub; echo 1 >from/d/f", "d", "from/d/sub", "Could not create directory d"},
        {"mkdir -p from/d/sub; echo 1 >from/d/f; echo 2 >from/d/sub/f; ln -s ../from/d/sub to/d", "d", "to",
         "Could not create directory d"},
        {"mkdir from/empty", "empty", "missing", "Could not create directory empty"},
        {"mkdir from/d; chmod 500 to", "d", "to", "Could not create directory d"},
        {"mkfifo from/pipe", "pipe", "to", "Could not copy file pipe"},
        {"echo 1 >from/f; mkfifo to/f", "f", "to", "Could not copy file f"},
        {"true", "vanished", "to", "Could not copy file vanished"},
    };
    Operation.ConfirmOverwrite = false;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Setup);
        Shell(std::string("rm -r from to; mkdir from to; ") + each.Setup);
        const auto before = ReadTree(".");
        Script.Messages.clear();
        Operation.MoveFiles({each.Name}, "from", each.Target);
        EXPECT_THAT(Script.Texts(), ElementsAre(each.Message));
        EXPECT_EQ(ReadTree("."), before);
    }
}

TEST_F(FMOperation, NoCopyReplacesAnotherOfTheSameRun) {
    WriteTree(".", {{"from/a/f", "first"}, {"from/b/f", "second"}, {"to/a", "-> ."}, {"to/b", "-> ."}});
    Operation.ConfirmOverwrite = false;
    Operation.MoveFiles({"a", "b"}, "from", "to");
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not copy file b/f", "Could not delete file b"));
    EXPECT_EQ(Shell("cat to/f from/b/f"), "firstsecond");
}

TEST_F(FMOperation, AFailedOverwriteLeavesTheOldTargetWhole) {
    const TTree old{{"big", "old"}, {"locked", "old"}};
    WriteTree("to", old);
    WriteTree("from", {{"big", std::string(100'000, 'x')}, {"locked", "new"}});
    Shell("chmod 0 from/locked");
    Script.Answers = {TAnswer::All};
    {
        const TFileSizeLimit fullDisk(50'000);
        Operation.MoveFiles({"big", "locked"}, "from", "to");
    }
    EXPECT_THAT(Script.Texts(),
                ElementsAre("Overwrite file big?", "Could not copy file big", "Could not copy file locked"));
    EXPECT_EQ(ReadTree("to"), old);
    EXPECT_EQ(Shell("ls from"), "big\nlocked\n");
}

TEST_F(FMOperation, AnUnreadableDirectoryIsNotTakenForAnEmptyOne) {
    WriteTree("from", {{"d/locked/secret", "1"}, {"d/open", "22"}});
    Shell("chmod 0 from/d/locked");
    EXPECT_EQ(TFMOperation::CalculateSize({"d"}, "from"), std::nullopt);
    Operation.MoveFiles({"d"}, "from", "to");
    Operation.DeleteFiles({"d"}, "from");
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not read directory d/locked",
                                            "Could not copy file d/locked", "Could not delete file d",
                                            "Could not delete file d/locked", "Could not delete file d"));
    EXPECT_EQ(ReadTree("to"), (TTree{{"d/", ""}, {"d/open", "22"}}));
}

TEST_F(FMOperation, AMoveKeepsAFileThatChangedAfterItWasCopied) {
    WriteFile("from/log", "copied");
    Operation.OnGlobalDone = [](int) { Shell("test ! -f from/log || echo more >>from/log"); };
    Operation.MoveFiles({"log"}, "from", "to");
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not delete file log"));
    EXPECT_THAT(ReadFile("from/log"), testing::StartsWith("copiedmore"));
}

TEST_F(FMOperation, ADirectorySwappedForALinkMidwayLeadsNoDeletionOutOfTheTree) {
    // The list is app, app/sub, app/sub/x, app/z; the deletion starts at the end, and the swap follows it.
    const struct {
        bool Move;
        int SwapAfter; // progress events
    } cases[] = {{false, 1}, {true, 5}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Move ? "move" : "delete");
        Shell("rm -rf from to kept aside; mkdir from to");
        WriteTree(".", {{"from/app/sub/x", "mine"}, {"from/app/z", "1"}, {"kept/x", "someone else's"}});
        int events = 0;
        Operation.OnGlobalDone = [&](int) {
            if (++events == each.SwapAfter)
                Shell("mv from/app/sub aside; ln -s ../../kept from/app/sub");
        };
        Script.Messages.clear();
        if (each.Move)
            Operation.MoveFiles({"app"}, "from", "to");
        else
            Operation.DeleteFiles({"app"}, "from");
        EXPECT_EQ(ReadFile("kept/x"), "someone else's");
        EXPECT_THAT(Script.Texts(),
                    ElementsAre("Could not delete file app/sub/x", "Could not delete file app/sub",
                                "Could not delete file app"));
    }
    EXPECT_EQ(ReadFile("to/app/sub/x"), "mine");
}

TEST_F(FMOperation, TheDriverTakesOnlyNamesOfEntriesInItsDirectory) {
    WriteTree(".", {{"from/sub/", ""}, {"kept/file", "safe"}});
    for (const char* name : {"../kept", "sub/../../kept", "..", ".", "/"}) {
        const auto result = TryShell(std::string("filedriver delete from '") + name + "'");
        EXPECT_EQ(result.ExitCode, 1) << name;
        EXPECT_THAT(result.Output, testing::StartsWith("Not the name of an entry: ")) << name;
    }
    EXPECT_EQ(ReadTree("."),
              (TTree{{"from/", ""}, {"from/sub/", ""}, {"kept/", ""}, {"kept/file", "safe"}, {"to/", ""}}));
}

TEST_F(FMOperation, ATreeTooDeepForAPathIsReportedAndKept) {
    Shell("cd from; n=$(printf %0200d 0); for i in $(seq 25); do mkdir $n; cd -P $n; done; echo deep >leaf");
    const auto result = TryShell("filedriver move from to $(ls from)");
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_THAT(result.Output, testing::StartsWith("Could not copy file 000"));
    EXPECT_EQ(Shell("find from -name leaf -printf %s"), "5");
}

} // namespace
