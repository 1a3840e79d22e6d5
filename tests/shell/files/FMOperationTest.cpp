#include "shell/files/FMOperation.h"

#include "tests/support/ChangeTimes.h"
#include "tests/support/CloseFault.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScriptedUser.h"

#include <future>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace std::string_literals;

// Links that a test makes before a run are the user's: older than the run, on the file system's own clock,
// which may lag the one that the run reads by a tick.
void LetTheLinksAge() {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

class FMOperation : public TSandboxTest {
protected:
    FMOperation() {
        WriteTree(".", {{"from/", ""}, {"to/", ""}});
        Operation.OnGlobalDone = [this](int percent) { Percents.push_back(percent); };
    }

    // Copies or moves "tree" from "from" to "to" while another program may act at each moment that the run
    // gives way, and returns what the run said.
    std::vector<std::string> TakeTreeWhile(bool moves, const std::function<void()>& moment) {
        Script.OnProcessMessages = moment;
        Operation.OnGlobalDone = [&](int) { moment(); };
        Script.Messages.clear();
        if (moves)
            Operation.MoveFiles({"tree"}, "from", "to");
        else
            Operation.CopyFiles({"tree"}, "from", "to");
        Script.OnProcessMessages = nullptr;
        Operation.OnGlobalDone = nullptr;
        return Script.Texts();
    }

    TScriptedUser Script;
    TUnprivileged Unprivileged;
    const TTempDirectory OtherVolume{"/dev/shm"};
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
    WriteFile("kept/file", "safe");
    for (const auto& target : {Sandbox / "to", OtherVolume.Path}) {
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
    const TTree files{{"a", "1"}, {"docs/r", "123"}, {"docs/img/p", "12"}, {"empty/", ""}};
    WriteTree("from", files);
    Operation.MoveFiles({"a", "docs"}, "from", OtherVolume.Path);
    EXPECT_THAT(Percents, ElementsAre(16, 16, 16, 50, 100, /* deleting */ 50, 83, 83, 83, 100));

    // Within a volume, each name is renamed with all it holds in one step, unlooked at: the share is of the
    // names. Only where the target holds a directory of the name already are bytes counted, for the rest.
    WriteTree("from", files);
    Percents.clear();
    Operation.MoveFiles({"a", "docs"}, "from", "to");
    EXPECT_THAT(Percents, ElementsAre(50, 100));
    WriteTree("from", files);
    Shell("rm -r to/a to/docs; mkdir to/docs");
    Percents.clear();
    Operation.MoveFiles({"a", "docs"}, "from", "to");
    EXPECT_THAT(Percents, ElementsAre(50, 50, 70, 100, /* deleting */ 80, 100, 100, 100));

    Percents.clear();
    Operation.CopyFiles({"empty"}, "from", "to");
    EXPECT_THAT(Percents, ElementsAre(0));

    // A deletion asks nothing but the kinds, and counts entries.
    Percents.clear();
    Operation.DeleteFiles({"a", "docs"}, "to");
    EXPECT_THAT(Percents, ElementsAre(20, 40, 60, 80, 100));
}

TEST_F(FMOperation, AsksBeforeOverwriting) {
    using enum TAnswer;
    const struct {
        bool Across; // volumes
        std::deque<TAnswer> Answers;
        const char *Target, *Source;
        std::size_t ProgressEvents;
    } cases[] = {
        {true, {Yes, No, Yes}, "1b3", "2", 5},
        {true, {No, All}, "a23", "1", 5},
        {true, {Yes, Cancel}, "1bc", "123", 1},
        // A rename leaves nothing to delete, and stays done when the move is cancelled after it.
        {false, {Yes, No, Yes}, "1b3", "2", 2},
        {false, {No, All}, "a23", "1", 2},
        {false, {Yes, Cancel}, "1bc", "23", 1},
    };
    for (const auto& each : cases) {
        const auto to = each.Across ? OtherVolume.Path : Sandbox / "to";
        Shell("rm -f from/* " + to + "/*");
        WriteTree("from", {{"x", "1"}, {"y", "2"}, {"z", "3"}});
        WriteTree(to, {{"x", "a"}, {"y", "b"}, {"z", "c"}});
        Script.Answers = each.Answers;
        Percents.clear();
        Operation.MoveFiles({"x", "y", "z"}, "from", to);
        EXPECT_EQ(Shell("cat " + to + "/*"), each.Target);
        EXPECT_EQ(Shell("cat from/*"), each.Source);
        EXPECT_EQ(Percents.size(), each.ProgressEvents);
        EXPECT_FALSE(Operation.OperationAborted);
    }
    EXPECT_EQ(Script.Texts().at(0), "Overwrite file x?");
}

TEST_F(FMOperation, AReadOnlyFileIsNotReplaced) {
    for (const auto& to : {Sandbox / "to", OtherVolume.Path}) {
        for (const auto moves : {false, true}) {
            SCOPED_TRACE(to + (moves ? " move" : " copy"));
            Shell("rm -f from/* " + to + "/*");
            WriteTree("from", {{"a", "new"}, {"b", "new"}});
            WriteTree(to, {{"a", "old"}, {"b", "old"}});
            Shell("chmod 444 " + to + "/a");
            Script.Messages.clear();
            Script.Answers = {TAnswer::Yes, TAnswer::Yes};
            if (moves)
                Operation.MoveFiles({"a", "b"}, "from", to);
            else
                Operation.CopyFiles({"a", "b"}, "from", to);
            EXPECT_THAT(Script.Texts(),
                        ElementsAre("Overwrite file a?", "Could not copy file a", "Overwrite file b?"));
            EXPECT_EQ(ReadTree(to), (TTree{{"a", "old"}, {"b", "new"}}));
            EXPECT_EQ(Shell("ls from"), moves ? "a\n" : "a\nb\n");
        }
    }
}

TEST_F(FMOperation, CancelIsConfirmedAndThenAMoveStopsThere) {
    const TTree files{{"x", "1"}, {"y", "2"}, {"z", "3"}};
    Operation.OnGlobalDone = [this](int) { Operation.OperationAborted = true; };
    // Across volumes no source is deleted; within one, what was renamed stays so.
    for (const auto& [to, left] : {std::pair(OtherVolume.Path, files), {Sandbox / "to", TTree{{"z", "3"}}}}) {
        WriteTree("from", files);
        Script.Messages.clear();
        Script.Answers = {TAnswer::No, TAnswer::Yes};
        Operation.MoveFiles({"x", "y", "z"}, "from", to);
        EXPECT_THAT(Script.Texts(), ElementsAre("Abort operation?", "Abort operation?"));
        EXPECT_TRUE(Operation.OperationAborted);
        EXPECT_EQ(Shell("cat " + to + "/*"), "12");
        EXPECT_EQ(ReadTree("from"), left);
    }
}

TEST_F(FMOperation, AMoveWithinAVolumeRenamesAndKeepsAllThatAFileHas) {
    WriteTree("from", {{"app/kept", "declined"}, {"app/sub/f", "1"}, {"app/f", "2"}, {"app/x", "3"}});
    WriteTree("to", {{"app/kept", "old"}, {"app/other", "4"}});
    // Only root may give a file away; for anyone else x keeps its owner, which must stay all the same.
    Shell("cd from/app; ln f hard; mkfifo pipe; [ $(id -u) != 0 ] || chown -h nobody x");
    const auto stat = "stat -c '%n %i %h %U' sub f hard x pipe";
    const auto before = Shell(std::string("cd from/app; ") + stat);
    Script.Answers = {TAnswer::No};
    Operation.MoveFiles({"app"}, "from", "to");
    // The directory that was there is gone into; all in it that is new is renamed, sub with what it holds.
    EXPECT_THAT(Script.Texts(), ElementsAre("Overwrite file app/kept?", "Could not delete file app"));
    EXPECT_EQ(Shell(std::string("cd to/app; ") + stat), before);
    EXPECT_EQ(ReadTree("from"), (TTree{{"app/", ""}, {"app/kept", "declined"}}));
    EXPECT_EQ(ReadFile("to/app/kept") + ReadFile("to/app/other") + ReadFile("to/app/sub/f"), "old41");

    // Out of a directory that may not be written, a file is copied and its source stays, as before.
    WriteFile("locked/f", "5");
    Shell("chmod 500 locked");
    Script.Messages.clear();
    Operation.MoveFiles({"f"}, "locked", "to");
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not delete file f"));
    EXPECT_EQ(ReadFile("to/f") + ReadFile("locked/f"), "55");
    Shell("chmod 700 locked");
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
        {"mkfifo from/pipe", "pipe", "other volume", "Could not copy file pipe"},
        {"echo 1 >from/f; mkfifo to/f", "f", "to", "Could not copy file f"},
        {"true", "vanished", "to", "Could not copy file vanished"},
    };
    Operation.ConfirmOverwrite = false;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Setup);
        Shell(std::string("rm -r from to; mkdir from to; ") + each.Setup);
        LetTheLinksAge();
        const auto before = ReadTree(".");
        Script.Messages.clear();
        const std::string target = each.Target;
        Operation.MoveFiles({each.Name}, "from", target == "other volume" ? OtherVolume.Path : target);
        EXPECT_THAT(Script.Texts(), ElementsAre(each.Message));
        EXPECT_EQ(ReadTree("."), before);
    }
}

TEST_F(FMOperation, NoCopyReplacesAnotherOfTheSameRun) {
    WriteTree(".", {{"from/a/f", "first"}, {"from/b/f", "second"}, {"to/a", "-> ."}, {"to/b", "-> ."}});
    LetTheLinksAge();
    Operation.ConfirmOverwrite = false;
    Operation.MoveFiles({"a", "b"}, "from", "to");
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not copy file b/f", "Could not delete file b"));
    EXPECT_EQ(Shell("cat to/f from/b/f"), "firstsecond");
}

TEST_F(FMOperation, AFailedOverwriteLeavesTheOldTargetWhole) {
    const TTree old{{"big", "old"}, {"locked", "old"}};
    WriteTree(OtherVolume.Path, old);
    WriteTree("from", {{"big", std::string(100'000, 'x')}, {"locked", "new"}});
    Shell("chmod 0 from/locked");
    Script.Answers = {TAnswer::All};
    {
        const TFileSizeLimit fullDisk(50'000);
        Operation.MoveFiles({"big", "locked"}, "from", OtherVolume.Path);
    }
    EXPECT_THAT(Script.Texts(),
                ElementsAre("Overwrite file big?", "Could not copy file big", "Could not copy file locked"));
    EXPECT_EQ(ReadTree(OtherVolume.Path), old);
    EXPECT_EQ(Shell("ls from"), "big\nlocked\n");
}

TEST_F(FMOperation, AnUnreadableDirectoryIsNotTakenForAnEmptyOne) {
    WriteTree("from", {{"d/locked/secret", "1"}, {"d/open", "22"}});
    Shell("chmod 0 from/d/locked");
    EXPECT_EQ(TFMOperation::CalculateSize({"d"}, "from"), std::nullopt);
    Operation.MoveFiles({"d"}, "from", OtherVolume.Path);
    Operation.DeleteFiles({"d"}, "from");
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not read directory d/locked",
                                            "Could not copy file d/locked", "Could not delete file d",
                                            "Could not delete file d/locked", "Could not delete file d"));
    EXPECT_EQ(ReadTree(OtherVolume.Path), (TTree{{"d/", ""}, {"d/open", "22"}}));
}

TEST_F(FMOperation, AMoveAcrossVolumesAnswersCancelWhileItWaitsForTheDisk) {
    const TTree files{{"a", "1"}, {"b", "22"}};
    WriteTree("from", files);
    int events = 0;
    Operation.OnGlobalDone = [&](int) { ++events; };
    // Both are copied, and their sources not yet deleted.
    Script.OnProcessMessages = [&] { Operation.OperationAborted = events == 2; };
    Script.Answers = {TAnswer::Yes};
    Operation.MoveFiles({"a", "b"}, "from", OtherVolume.Path);
    EXPECT_THAT(Script.Texts(), ElementsAre("Abort operation?"));
    EXPECT_EQ(ReadTree("from"), files);
    EXPECT_EQ(ReadTree(OtherVolume.Path), files);
}

TEST_F(FMOperation, AMoveKeepsAFileThatChangedAfterItWasCopied) {
    // Longer, as long, and as long with its write time set back, as a program can; its status-change time
    // it cannot set. Where the file system keeps none, the write time tells.
    const struct {
        const char *Change, *Content;
        bool ChangeTimes;
    } cases[] = {
        {"echo more >>from/log", "copiedmore\n", true},
        {"printf COPIED >from/log", "COPIED", true},
        {"touch -r from/log was; printf COPIED >from/log; touch -r was from/log", "COPIED", true},
        {"printf COPIED >from/log", "COPIED", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Change + std::string(each.ChangeTimes ? "" : ", no change times"));
        Shell("rm -f " + OtherVolume / "log");
        WriteFile("from/log", "copied");
        // So that the change comes a tick of the file system's clock later.
        LetTheLinksAge();
        bool changed = false;
        Operation.OnGlobalDone = [&](int) {
            if (!std::exchange(changed, true))
                Shell(each.Change);
        };
        Script.Messages.clear();
        {
            std::optional<TNoChangeTimes> noChangeTimes;
            if (!each.ChangeTimes)
                noChangeTimes.emplace();
            Operation.MoveFiles({"log"}, "from", OtherVolume.Path);
        }
        EXPECT_THAT(Script.Texts(), ElementsAre("Could not delete file log"));
        EXPECT_EQ(ReadFile("from/log"), each.Content);
        EXPECT_EQ(ReadFile(OtherVolume / "log"), "copied");
    }
}

// Removing one name of a file changes its status-change time, which the next name must not be kept for.
TEST_F(FMOperation, AMoveToAnotherVolumeRemovesEveryNameOfAFile) {
    WriteFile("from/d/f", "one");
    Shell("ln from/d/f from/d/g");
    Operation.MoveFiles({"d"}, "from", OtherVolume.Path);
    EXPECT_THAT(Script.Texts(), IsEmpty());
    EXPECT_THAT(ReadTree("from"), IsEmpty());
    EXPECT_EQ(ReadTree(OtherVolume / "d"), (TTree{{"f", "one"}, {"g", "one"}}));
}

TEST_F(FMOperation, ADirectorySwappedForALinkMidwayLeadsNoDeletionOutOfTheTree) {
    // The list is app, app/sub, app/sub/x, app/z; the deletion starts at the end, and the swap follows it.
    const struct {
        bool Move;
        int SwapAfter; // progress events
    } cases[] = {{false, 1}, {true, 5}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Move ? "move" : "delete");
        Shell("rm -rf from kept aside " + OtherVolume / "app" + "; mkdir from");
        WriteTree(".", {{"from/app/sub/x", "mine"}, {"from/app/z", "1"}, {"kept/x", "someone else's"}});
        int events = 0;
        Operation.OnGlobalDone = [&](int) {
            if (++events == each.SwapAfter)
                Shell("mv from/app/sub aside; ln -s ../../kept from/app/sub");
        };
        Script.Messages.clear();
        if (each.Move)
            Operation.MoveFiles({"app"}, "from", OtherVolume.Path);
        else
            Operation.DeleteFiles({"app"}, "from");
        EXPECT_EQ(ReadFile("kept/x"), "someone else's");
        EXPECT_THAT(Script.Texts(),
                    ElementsAre("Could not delete file app/sub/x", "Could not delete file app/sub",
                                "Could not delete file app"));
    }
    EXPECT_EQ(ReadFile(OtherVolume / "app/sub/x"), "mine");
}

// Another program swaps a directory of either tree for a link to a directory outside, at every moment of the
// run in turn: nothing outside is read or written, and what is refused is reported.
TEST_F(FMOperation, ADirectorySwappedForALinkWhileACopyRunsLeadsNothingOutOfTheTrees) {
    enum TSide { Source, Target };
    const struct {
        bool Move;
        TSide Side;
    } cases[] = {{false, Source}, {false, Target}, {true, Source}};
    Operation.ConfirmOverwrite = false;
    int reported = 0;
    for (const auto& each : cases) {
        for (int run = 0; run < 50; ++run) {
            SCOPED_TRACE((each.Move ? "move, " : "copy, ") +
                         std::string(each.Side == Source ? "source" : "target") + ", run " +
                         std::to_string(run));
            Shell("rm -rf from to aside outside; mkdir from to aside");
            WriteTree("from", {{"tree/a/1", std::string(10'000, 'a')},
                               {"tree/a/2", "2"},
                               {"tree/b/1", "mine"},
                               {"tree/b/c/2", "mine"},
                               {"tree/b/3", "mine"},
                               {"tree/d/4", "4"}});
            WriteTree("outside", {{"1", "precious"}, {"3", "precious"}, {"c/2", "precious"}});
            // A move within the volume walks only where the target holds a directory already.
            if (each.Move)
                Shell("mkdir to/tree");
            const auto before = ReadTree("outside");
            int calls = 0;
            bool swapped = false;
            Script.OnProcessMessages = [&] {
                // The target's directory is swapped only once the run has made it, as before that it could
                // have been the user's own link.
                const auto directory = each.Side == Source ? "from/tree/b" : "to/tree/b";
                if (swapped || ++calls < run % 10 + 1 || !DirectoryExists(directory))
                    return;
                Shell(std::string("mv ") + directory + " aside/b; ln -s ../../outside " + directory);
                swapped = true;
            };
            Script.Messages.clear();
            if (each.Move)
                Operation.MoveFiles({"tree"}, "from", "to");
            else
                Operation.CopyFiles({"tree"}, "from", "to");
            EXPECT_EQ(ReadTree("outside"), before);
            EXPECT_EQ(Shell("grep -rls precious to from aside || true"), "");
            reported += !Script.Messages.empty();
            Script.OnProcessMessages = nullptr;
        }
    }
    EXPECT_GT(reported, 40) << "the swaps came too late to show anything";
}

TEST_F(FMOperation, ADirectoryHasItsModeFromTheStartAndTheOwnersRightsOnlyWhileItIsFilled) {
    WriteTree("from", {{"app/shared/f", "1"}, {"app/sealed/f", "2"}});
    Shell("chmod 750 from/app/shared; chmod 555 from/app/sealed");
    std::map<std::string, std::string> whileFilled;
    Script.OnProcessMessages = [&] {
        for (const auto* directory : {"to/app/shared", "to/app/sealed"})
            if (DirectoryExists(directory) && !FileExists(directory + std::string("/f")))
                whileFilled[directory] = Shell(std::string("stat -c %a ") + directory);
    };
    Operation.CopyFiles({"app"}, "from", "to");
    // What a copy killed at that moment leaves is what the next copy keeps.
    EXPECT_EQ(whileFilled,
              (std::map<std::string, std::string>{{"to/app/sealed", "755\n"}, {"to/app/shared", "750\n"}}));
    EXPECT_EQ(Shell("stat -c %a to/app/shared to/app/sealed"), "750\n555\n");
    EXPECT_THAT(Script.Texts(), IsEmpty());
    Shell("chmod 755 from/app/sealed to/app/sealed");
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

TEST_F(FMOperation, ATreeTooDeepForAPathIsCopiedMovedAndDeletedWhole) {
    // Deeper also than the directories that are kept open at once.
    Shell("cd from; n=$(printf %060d 0); for i in $(seq 80); do mkdir $n; cd -P $n; done; echo deep >leaf");
    const auto leaf = [](const std::string& directory) {
        return Shell("find " + directory + " -name leaf -printf %s");
    };
    const auto other = OtherVolume.Path;
    const std::string commands[] = {
        "filedriver copy from to $(ls from)", "filedriver move from " + other + " $(ls from)",
        "filedriver move " + other + " from $(ls " + other + ")", "filedriver delete to $(ls to)"};
    for (const auto& command : commands) {
        const auto result = TryShell("cd " + Sandbox.Path + "; " + command);
        EXPECT_EQ(result.ExitCode, 0) << command << '\n' << result.Output.substr(0, 300);
    }
    EXPECT_EQ(leaf("from") + leaf(other) + leaf("to"), "5");
}

// Another program, which has prepared links and directories ahead of the run, puts them into the target, or
// on the way of a link of the user's, at a different moment of the listing or the walk in each run. The walk
// cannot tell what it brings from what the user had there, but by the status-change times of the way, which
// renaming, exchanging and making stamp and nothing sets back. What the user had there before the run is
// followed as before, also while other programs change the directories on its way.
TEST_F(FMOperation, NoLinkThatCameIntoTheTargetDuringTheRunIsFollowedHoweverItCameThere) {
    const auto exchange = [](const char* one, const char* other) {
        ASSERT_EQ(renameat2(AT_FDCWD, one, AT_FDCWD, other, RENAME_EXCHANGE), 0) << one << ' ' << other;
    };
    const struct {
        const char* Name;
        const char* Before;           // after the common set-up; what it makes is older than the run
        std::function<void()> During; // what the other program does; nothing for a tree that none changes
        const char* Refused;          // the entry reported, or none where the link is followed
        const char* Lands;            // where a victim led through the link arrives, once the change is made
                                      // (beside the two victims outside, which an attack must leave alone)
    } cases[] = {
        {"a link made before the run, renamed in", "ln -s ../../outside attacker/b",
         [] { Shell("mv to/tree/b to/tree/b.real; mv attacker/b to/tree/b"); }, "tree/b", "outside/victim"},
        {"a directory holding old links, renamed in at the chosen directory",
         "mkdir -p attacker/P/a attacker/P/c/d; ln -s \"$PWD/outside\" attacker/P/b; "
         "ln -s \"$PWD/outside/proj\" attacker/P/c/d/b",
         [] { Shell("mv to/tree to/tree.real; mv attacker/P to/tree"); }, "tree/b", "outside/victim"},
        {"the same, exchanged in",
         "mkdir -p attacker/P/a attacker/P/c/d; ln -s \"$PWD/outside\" attacker/P/b; "
         "ln -s \"$PWD/outside/proj\" attacker/P/c/d/b",
         [&] { exchange("to/tree", "attacker/P"); }, "tree/b", "outside/victim"},
        {"a directory holding an old link, renamed in two levels down",
         "mkdir attacker/Q; ln -s \"$PWD/outside/proj\" attacker/Q/b",
         [] { Shell("mv to/tree/c/d to/tree/c/d.real; mv attacker/Q to/tree/c/d"); }, "tree/c/d/b",
         "outside/proj/victim"},
        {"the same, exchanged in", "mkdir attacker/Q; ln -s \"$PWD/outside/proj\" attacker/Q/b",
         [&] { exchange("to/tree/c/d", "attacker/Q"); }, "tree/c/d/b", "outside/proj/victim"},
        {"a chain whose second link is replaced",
         "rmdir to/tree/b; mkdir to/tree/b.real; ln -s b.real to/tree/b",
         [] { Shell("mv to/tree/b.real to/tree/b.real2; ln -s ../../outside to/tree/b.real"); }, "tree/b",
         "outside/victim"},
        {"a chain whose second link, outside the tree, is replaced",
         "rmdir to/tree/b; mkdir -p way/next; ln -s ../../way/next to/tree/b",
         [] { Shell("mv way/next way/next.real; ln -s ../outside way/next"); }, "tree/b", "outside/victim"},
        {"a link on the way of the user's link replaced",
         "rmdir to/tree/b; mkdir -p way/real/proj; ln -s real way/via; ln -s ../../way/via/proj to/tree/b",
         [] { Shell("ln -sfn ../outside way/via"); }, "tree/b", "outside/proj/victim"},
        {"a directory on the way exchanged for one holding an old link",
         "rmdir to/tree/b; mkdir -p way/real/proj attacker/R; ln -s ../../outside/proj attacker/R/proj; "
         "ln -s ../../way/real/proj to/tree/b",
         [&] { exchange("way/real", "attacker/R"); }, "tree/b", "outside/proj/victim"},
        {"a directory on the way exchanged for another",
         "rmdir to/tree/b; mkdir -p way/real/proj outside/real/proj; printf OUTSIDE "
         ">outside/real/proj/victim; "
         "ln -s ../../way/real/proj to/tree/b",
         [&] { exchange("way/real", "outside/real"); }, "tree/b", "way/real/proj/victim"},
        {"a link of the user's", "rmdir to/tree/b; ln -s ../../outside to/tree/b", nullptr, nullptr,
         "outside/victim"},
        {"an absolute link of the user's", "rmdir to/tree/b; ln -s \"$PWD/outside\" to/tree/b", nullptr,
         nullptr, "outside/victim"},
        {"a chain of the user's links",
         "rmdir to/tree/b; mkdir way; ln -s ../outside way/hop; "
         "ln -s ../../way/hop to/tree/b",
         nullptr, nullptr, "outside/victim"},
        {"a link through a directory that another program changes",
         "rmdir to/tree/b; ln -s ../../outside/proj to/tree/b", [] { Shell("echo x >outside/added"); },
         nullptr, "outside/proj/victim"},
        {"a link to a directory that another program changes",
         "rmdir to/tree/b; ln -s ../../outside/proj to/tree/b", [] { Shell("echo x >outside/proj/added"); },
         nullptr, "outside/proj/victim"},
    };
    TTree tree{{"from/tree/b/victim", "new"},
               {"from/tree/c/d/b/victim", "new"},
               {"to/tree/a/", ""},
               {"to/tree/b/", ""},
               {"to/tree/c/d/b/", ""},
               {"outside/victim", "OUTSIDE"},
               {"outside/proj/victim", "OUTSIDE"},
               {"attacker/", ""}};
    // So that the listing gives way often before the walk begins.
    for (int file = 0; file < 20; ++file)
        tree["from/tree/a/" + std::to_string(file)] = "a";
    Operation.ConfirmOverwrite = false;
    for (const auto& each : cases) {
        for (const auto moves : {false, true}) {
            const auto what = std::string(each.Name) + (moves ? ", move" : ", copy");
            // Each run in a directory of its own, all made at once, so that they age together.
            const int runs = each.During ? 12 : 1;
            Shell("rm -rf run*");
            for (int run = 0; run < runs; ++run) {
                const auto directory = "run" + std::to_string(run);
                WriteTree(directory, tree);
                Shell("cd " + directory + "; " + each.Before);
            }
            LetTheLinksAge();
            int escaped = 0;
            int refused = 0;
            int changed = 0;
            for (int run = 0; run < runs; ++run) {
                SCOPED_TRACE(what + ", run " + std::to_string(run));
                ASSERT_EQ(chdir(("run" + std::to_string(run)).c_str()), 0);
                // At every fourth moment of the listing, which gives way once for each of its 29 entries, and
                // of the walk, which gives way for each file's content and after each entry. (The walk takes
                // the directories in the order of the disk, which need not put a first.)
                const int changeAt = 4 * run + 1;
                int moments = 0;
                const auto moment = [&] {
                    if (++moments == changeAt && each.During) {
                        each.During();
                        ++changed;
                    }
                };
                const auto texts = TakeTreeWhile(moves, moment);
                if (!each.Refused) {
                    EXPECT_THAT(texts, IsEmpty());
                    EXPECT_EQ(ReadFile(each.Lands), "new");
                } else {
                    escaped +=
                        ReadFile("outside/victim") + ReadFile("outside/proj/victim") + ReadFile(each.Lands) !=
                        "OUTSIDEOUTSIDEOUTSIDE";
                    if (std::ranges::count(texts, std::string("Could not copy file ") + each.Refused) != 0) {
                        ++refused;
                        EXPECT_EQ(ReadFile(std::string("from/") + each.Refused + "/victim"), "new");
                    }
                }
                ASSERT_EQ(chdir(".."), 0);
            }
            EXPECT_EQ(escaped, 0) << what;
            if (each.Refused) {
                EXPECT_GT(refused, 2) << what << ": the changes came too late";
            }
            if (each.During) {
                EXPECT_EQ(changed, runs) << what;
            }
        }
    }
}

// A directory that the walk has entered, and found to have stood since the run started, is moved meanwhile,
// to where an old link waits beside it for where a link of the user's in it climbs to. From its new place the
// climb no longer leads where it led: it is refused, though every directory on it is one the walk knows.
TEST_F(FMOperation, ALinkInADirectoryMovedSinceTheWalkEnteredItLeadsNowhereElse) {
    for (const auto moves : {false, true}) {
        SCOPED_TRACE(moves ? "move" : "copy");
        Shell("rm -rf run; mkdir run");
        ASSERT_EQ(chdir("run"), 0);
        TTree tree{{"from/tree/d/e1/b/victim", "new"},
                   {"from/tree/d/e2/b/victim", "new"},
                   {"to/tree/x/", ""},
                   {"to/tree/d/e1/", ""},
                   {"to/tree/d/e2/", ""},
                   {"outside/victim", "OUTSIDE"}};
        for (int file = 0; file < 10; ++file)
            for (const auto* each : {"e1", "e2"})
                tree["from/tree/d/"s + each + "/f" + std::to_string(file)] = "f";
        WriteTree(".", tree);
        Shell("ln -s ../../x to/tree/d/e1/b; ln -s ../../x to/tree/d/e2/b; ln -s ../outside to/x");
        LetTheLinksAge();
        Operation.ConfirmOverwrite = false;
        // The walk takes each directory's directories before its files: once it copies a file of one, it has
        // followed that one's link, and the other's is still to come.
        bool moved = false;
        const auto moment = [&] {
            if (!moved && (FileExists("to/tree/d/e1/f0") || FileExists("to/tree/d/e2/f0"))) {
                Shell("mv to/tree/d to/d");
                moved = true;
            }
        };
        const auto texts = TakeTreeWhile(moves, moment);
        EXPECT_TRUE(moved);
        EXPECT_EQ(ReadFile("outside/victim"), "OUTSIDE");
        EXPECT_EQ(ReadFile("to/tree/x/victim"), "new");
        EXPECT_EQ(std::ranges::count(texts, "Could not copy file tree/d/e1/b") +
                      std::ranges::count(texts, "Could not copy file tree/d/e2/b"),
                  1)
            << testing::PrintToString(texts);
        ASSERT_EQ(chdir(".."), 0);
    }
}

// The run's own writes stamp the directories that it comes down through, as other programs' do those too and
// the ones above the target: a link of the user's that climbs out of them is followed all the same.
TEST_F(FMOperation, ALinkThatClimbsOutOfTheDirectoriesThatTheRunWritesIntoIsFollowed) {
    // At the top, where the first chosen name is made beside it; and below, where a directory is made beside
    // it in some of eight, whichever the walk takes first.
    TTree tree{{"from/made/f", "1"},
               {"from/top/victim", "new"},
               {"to/top", "-> ../above"},
               {"above/", ""},
               {"outside/", ""}};
    for (const auto* below : {"0", "1", "2", "3", "4", "5", "6", "7"}) {
        tree["from/tree/"s + below + "/added" + below + "/f"] = "1";
        tree["from/tree/"s + below + "/link/victim" + below] = "new";
        tree["to/tree/"s + below + "/link"] = "-> ../../../outside";
    }
    WriteTree(".", tree);
    LetTheLinksAge();
    int events = 0;
    // Once the walk is inside the tree, another program writes there and above.
    Operation.OnGlobalDone = [&](int) {
        if (++events == 6)
            Shell("echo x >added; echo x >to/added; echo x >to/tree/added");
    };
    Operation.CopyFiles({"made", "top", "tree"}, "from", "to");
    EXPECT_THAT(Script.Texts(), IsEmpty());
    EXPECT_EQ(ReadFile("above/victim"), "new");
    EXPECT_EQ(Shell("cd outside; ls"),
              "victim0\nvictim1\nvictim2\nvictim3\nvictim4\nvictim5\nvictim6\nvictim7\n");
}

// A file that may not be replaced takes the target's name while the content is copied, or while the user is
// asked about what was there: another user's that this one may not write, or one that is read-only. It stays,
// as it would had it been there from the start.
TEST_F(FMOperation, AFileThatTakesTheTargetsNameDuringTheRunIsReplacedOnlyWhereItMayBe) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    struct TAskedMeanwhile : TScriptedUser {
        std::function<void()> OnQuestion;
        TAnswer MessageBox(const TMessage& message) override {
            if (OnQuestion && message.Buttons.size() > 1)
                OnQuestion();
            return TScriptedUser::MessageBox(message);
        }
    };
    const struct {
        const char* Name;
        bool Moves;
        bool ToOtherVolume;
        bool Link;
        bool WhileAsked; // else while the content is copied
    } cases[] = {
        {"a copy", false, false, false, false},
        {"a move to another volume", true, true, false, false},
        {"a move within the volume", true, false, false, true},
        {"a copy of a link", false, false, true, true},
    };
    for (const auto& each : cases) {
        for (const char* owner : {"nobody", "root"}) {
            SCOPED_TRACE(each.Name + std::string(", a file of ") + owner);
            const auto target = each.ToOtherVolume ? OtherVolume.Path : Sandbox / "to";
            Shell("rm -rf from; mkdir from; cd " + target + " && rm -rf f .x");
            WriteTree(".", {{"from/f", each.Link ? "-> new" : "new"}});
            // The old entry is a link, which the first look lets be replaced whoever owns it: only the look
            // just before the rename stands between the file that takes its place and the copy.
            WriteTree(target, {{"f", "-> old"}, {".x", "someone else's"}});
            Shell("cd " + target + "; chown " + owner + " .x; chmod " +
                  (owner == std::string("root") ? "444" : "644") + " .x");
            TAskedMeanwhile user;
            user.Answers = {TAnswer::Yes};
            const auto takeName = [&] { Shell("cd " + target + "; mv -f .x f"); };
            int calls = 0;
            if (each.WhileAsked)
                user.OnQuestion = takeName;
            else
                user.OnProcessMessages = [&] {
                    if (++calls == 2) // once for the listing, then while the content is copied
                        takeName();
                };
            Operation.ConfirmOverwrite = each.WhileAsked;
            if (each.Moves)
                Operation.MoveFiles({"f"}, "from", target);
            else
                Operation.CopyFiles({"f"}, "from", target);
            EXPECT_THAT(user.Texts(), testing::Contains("Could not copy file f"));
            EXPECT_EQ(ReadTree(target), (TTree{{"f", "someone else's"}}));
            EXPECT_EQ(ReadTree("from"), (TTree{{"f", each.Link ? "-> new" : "new"}}));
        }
    }
}

// The directories that a run was given are held from its first look to its last: when one is renamed and
// another put in its place, every phase stays in the first.
TEST_F(FMOperation, ARunStaysInItsDirectoriesWhenAnotherTakesTheirPlace) {
    for (const bool moves : {false, true}) {
        SCOPED_TRACE(moves ? "move" : "delete");
        Shell("rm -rf from moved " + OtherVolume / "f" + "; mkdir from");
        WriteFile("from/f", "mine");
        bool swapped = false;
        // Once the names are listed.
        Script.OnProcessMessages = [&] {
            if (!std::exchange(swapped, true))
                Shell("mv from moved; mkdir from; echo other >from/f");
        };
        if (moves)
            Operation.MoveFiles({"f"}, "from", OtherVolume.Path);
        else
            Operation.DeleteFiles({"f"}, "from");
        Script.OnProcessMessages = nullptr;
        EXPECT_THAT(Script.Texts(), IsEmpty());
        EXPECT_EQ(ReadTree("from"), (TTree{{"f", "other\n"}}));
        EXPECT_EQ(ReadTree("moved"), TTree());
        EXPECT_EQ(ReadTree(OtherVolume.Path), (moves ? TTree{{"f", "mine"}} : TTree()));
    }
}

// As some tools leave their caches: the directory is the user's, who may lift its write right. But a file
// that is not there already is not added.
TEST_F(FMOperation, ACopyReplacesFilesInAReadOnlyDirectoryOfTheUsersOwnAddsNoneAndLeavesItsMode) {
    WriteTree("from", {{"m/ro/f", "new"}, {"m/ro/g", "new"}, {"m/ro/sub/h", "new"}, {"m/ro/added", "new"}});
    WriteTree("to", {{"m/ro/f", "old"}, {"m/ro/g", "old"}, {"m/ro/sub/h", "old"}});
    Shell("chmod 555 from/m/ro to/m/ro");
    std::set<std::string> modes;
    Script.OnProcessMessages = [&] { modes.insert(Shell("stat -c %a to/m/ro")); };
    Operation.ConfirmOverwrite = false;
    Operation.CopyFiles({"m"}, "from", "to");
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not copy file m/ro/added"));
    auto copied = ReadTree("from");
    copied.erase("m/ro/added");
    EXPECT_EQ(ReadTree("to"), copied);
    EXPECT_EQ(Shell("stat -c %a to/m/ro"), "555\n");
    // Killed at any moment, it leaves the directory no more open than a deletion would.
    EXPECT_THAT(modes, testing::IsSubsetOf({"555\n", "755\n"}));
    EXPECT_TRUE(modes.contains("755\n"));
    Shell("chmod 755 from/m/ro to/m/ro");
}

// Each directory that is still being filled needs the owner's rights, which its source lacks.
TEST_F(FMOperation, ADeepReadOnlyTreeIsCopiedWithinTheUsualLimitOfHandles) {
    Shell("p=from; for i in $(seq 1100); do p=$p/d; done; mkdir -p $p; echo leaf >$p/file; "
          "find from -mindepth 1 -type d -exec chmod 555 {} +");
    const auto result = TryShell("ulimit -n 1024; filedriver copy from to d");
    EXPECT_EQ(result.ExitCode, 0) << result.Output.substr(0, 300);
    EXPECT_EQ(Shell("find to -mindepth 1 -type d -perm 555 | wc -l; find to -name file -exec cat {} +"),
              "1100\nleaf\n");
    EXPECT_EQ(Shell("find to -mindepth 1 -type d ! -perm 555 | wc -l"), "0\n");
    Shell("find from to -type d -exec chmod 755 {} +");
}

TEST_F(FMOperation, NamesThatBeginAlikeAreCopiedEachToItsOwn) {
    const TTree tree{{"a/b/f", "in a/b"}, {"ab/f", "in ab"}, {"ab/b/f", "in ab/b"}};
    WriteTree("from", tree);
    Operation.CopyFiles({"a", "ab"}, "from", "to");
    EXPECT_THAT(Script.Texts(), IsEmpty());
    EXPECT_EQ(ReadTree("to"), ReadTree("from"));
}

TEST_F(FMOperation, ALinkReplacesAnOlderCopyOfItself) {
    WriteTree("from", {{"t/link", "-> new"}, {"t/was-file", "-> new"}});
    WriteTree("to", {{"t/link", "-> old"}, {"t/was-file", "old"}});
    Operation.ConfirmOverwrite = false;
    Operation.CopyFiles({"t"}, "from", "to");
    EXPECT_THAT(Script.Texts(), IsEmpty());
    EXPECT_EQ(ReadTree("to"), ReadTree("from"));
}

TEST_F(FMOperation, AProgramOfAnotherOwnerLosesItsSetUserAndSetGroupBits) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    WriteFile("from/program", "#!/bin/sh");
    Shell("chown nobody:nogroup from/program; chmod 6755 from/program");
    Operation.CopyFiles({"program"}, "from", "to");
    EXPECT_EQ(Shell("stat -c %a to/program"), "755\n");
}

TEST_F(FMOperation, APipeThatTakesTheTargetsNameWhileTheContentIsCopiedStays) {
    WriteFile("from/f", "new");
    WriteFile("to/f", "old");
    int calls = 0;
    // Once for the listing, then while the content is copied.
    Script.OnProcessMessages = [&] {
        if (++calls == 2)
            Shell("rm to/f; mkfifo to/f");
    };
    Operation.ConfirmOverwrite = false;
    Operation.CopyFiles({"f"}, "from", "to");
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not copy file f"));
    EXPECT_EQ(Shell("test -p to/f && echo pipe"), "pipe\n");
}

// Some file systems report a failed write only when the file is closed.
TEST_F(FMOperation, ACopyWhoseCloseFailsIsReportedAndLeavesNoFileOfIt) {
    for (const bool moves : {false, true}) {
        SCOPED_TRACE(moves ? "move" : "copy");
        Shell("rm -rf from/* " + OtherVolume / "*");
        WriteTree("from", {{"new", "lost"}, {"over", "lost"}});
        WriteFile(OtherVolume / "over", "old");
        Script.Messages.clear();
        Operation.ConfirmOverwrite = false;
        {
            const TCloseFault failing("lost", std::chrono::milliseconds(0), EIO);
            if (moves)
                Operation.MoveFiles({"new", "over"}, "from", OtherVolume.Path);
            else
                Operation.CopyFiles({"new", "over"}, "from", OtherVolume.Path);
        }
        EXPECT_THAT(Script.Texts(), ElementsAre("Could not copy file new", "Could not copy file over"));
        EXPECT_EQ(ReadTree(OtherVolume.Path), (TTree{{"over", "old"}}));
        EXPECT_EQ(ReadTree("from"), (TTree{{"new", "lost"}, {"over", "lost"}}));
    }
}

// The name is looked at once the copy is closed, however long that takes, and not before.
TEST_F(FMOperation, APipeThatTakesTheTargetsNameWhileTheCopyIsClosedStays) {
    WriteFile("from/f", "new");
    WriteFile("to/f", "old");
    const TCloseFault slow("new", std::chrono::milliseconds(200));
    auto swap = std::async(std::launch::async, [&] {
        slow.AwaitClose();
        return unlink("to/f") == 0 && mkfifo("to/f", 0644) == 0;
    });
    Operation.ConfirmOverwrite = false;
    Operation.CopyFiles({"f"}, "from", "to");
    ASSERT_TRUE(swap.get());
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not copy file f"));
    EXPECT_EQ(Shell("test -p to/f && echo pipe"), "pipe\n");
}

// Such as one that the user starts from the command line while a copy runs.
TEST_F(FMOperation, AProgramStartedDuringARunHoldsNoHandleOfItsDirectories) {
    WriteTree("from", {{"tree/a/f", "1"}, {"tree/b/g", "2"}});
    std::string held;
    Script.OnProcessMessages = [&] {
        held += Shell("for f in /proc/$$/fd/*; do readlink $f; done | grep -F " + Sandbox.Path + " || true");
    };
    Operation.CopyFiles({"tree"}, "from", "to");
    Operation.MoveFiles({"tree"}, "to", OtherVolume.Path);
    Operation.DeleteFiles({"tree"}, "from");
    EXPECT_EQ(held, "");
    EXPECT_EQ(ReadTree(OtherVolume / "tree"), (TTree{{"a/", ""}, {"a/f", "1"}, {"b/", ""}, {"b/g", "2"}}));
}

TEST_F(FMOperation, ACopyAfterARunThatTheUserEndedAsksNothing) {
    WriteFile("from/f", "1");
    Operation.OperationAborted = true; // as a run that the user ended leaves it
    Operation.CopyFiles({"f"}, "from", "to");
    EXPECT_THAT(Script.Texts(), IsEmpty());
    EXPECT_EQ(ReadFile("to/f"), "1");
}

TEST_F(FMOperation, ASourceDirectorySwappedForAnotherMidwayIsReportedAndItsFilesStay) {
    WriteTree(".", {{"from/tree/b/f", "mine"}, {"other/f", "someone else's"}});
    int events = 0;
    Operation.OnGlobalDone = [&](int) {
        if (++events == 1)
            Shell("mv from/tree/b aside; mv other from/tree/b");
    };
    Operation.MoveFiles({"tree"}, "from", OtherVolume.Path);
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not copy file tree/b", "Could not delete file tree"));
    EXPECT_EQ(ReadFile("from/tree/b/f"), "someone else's");
    EXPECT_EQ(ReadFile("aside/f"), "mine");
    EXPECT_EQ(ReadTree(OtherVolume / "tree"), TTree());
}

TEST_F(FMOperation, AFileThatTheUserMayNotWriteIsNotReplacedEvenInTheUsersOwnDirectory) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    WriteFile("from/f", "new");
    WriteFile("to/f", "someone else's");
    Shell("chown nobody to/f; chmod 644 to/f");
    Operation.ConfirmOverwrite = false;
    {
        const TUnprivileged user;
        Operation.CopyFiles({"f"}, "from", "to");
    }
    EXPECT_THAT(Script.Texts(), ElementsAre("Could not copy file f"));
    EXPECT_EQ(ReadFile("to/f"), "someone else's");
}

} // namespace
