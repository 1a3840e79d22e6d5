#include "platform/Files.h"

#include "platform/Directory.h"
#include "platform/FileCopy.h"
#include "platform/OpenDirectories.h"
#include "platform/Paths.h"
#include "platform/PendingFile.h"
#include "platform/Volumes.h"
#include "tests/support/CloseFault.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScriptedUser.h"

#include <future>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace {

using Files = TSandboxTest;

TFileId IdOf(const std::string& path) {
    return FileInfo(path).value_or(TFileInfo()).Id;
}

TFileId IdOf(int directory) {
    return IdOf(PathThrough(directory, ""));
}

TEST(Paths, AreTakenApartAtSlashesOnly) {
    const struct {
        const char *Path, *Directory, *Name, *Extension;
    } cases[] = {
        {"/a/b.tar.gz", "/a", "b.tar.gz", ".gz"},
        {"/b", "/", "b", ""},
        {"a.d/b", "a.d", "b", ""},
        {"c:x\\y.z", "", "c:x\\y.z", ".z"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(ExtractFileDir(each.Path), each.Directory);
        EXPECT_EQ(ExtractFileName(each.Path), each.Name);
        EXPECT_EQ(ExtractFileExt(each.Path), each.Extension);
        EXPECT_EQ(JoinPath(each.Directory, each.Name), each.Path);
    }
}

TEST_F(Files, AnAbsolutePathNamesWhatTheSystemFindsForThePath) {
    WriteTree(".", {{"f", "top"},
                    {"in/f", "in"},
                    {"in/d/", ""},
                    {"dlink", "-> in/d"},
                    {"plink", "-> in"},
                    {"broken", "-> nowhere"}});
    const auto here = Sandbox.Path;
    const struct {
        std::string Given, Absolute;
    } cases[] = {
        {"dlink/../f", here + "/in/f"},
        {"dlink/../../f", here + "/f"},
        {"dlink/..", here + "/in/"},
        {"in/d/../f", here + "/in/f"},
        {"plink/d/../f", here + "/plink/f"}, // the link is not followed where nothing needs it
        {".//in/./d/", here + "/in/d/"},
        {"/.." + here + "/dlink/../f", here + "/in/f"},
        {"missing/../f", here + "/missing/../f"},
        {"in/f/../f", here + "/in/f/../f"},
        {"broken/../f", here + "/broken/../f"},
        {"/../", "/"},
        {"", ""},
    };
    for (const auto& [given, absolute] : cases) {
        EXPECT_EQ(AbsolutePath(given), absolute) << given;
        const auto found = FileInfo(given);
        EXPECT_EQ(found.has_value(), FileInfo(absolute).has_value()) << given;
        if (found) {
            EXPECT_EQ(IdOf(absolute), found->Id) << given;
        }
    }
}

TEST_F(Files, RenamingNeverReplaces) {
    const TTree tree{{"a", "first"}, {"b", "second"}, {"broken", "-> nowhere"}};
    WriteTree(".", tree);
    EXPECT_FALSE(RenameFile("a", "b"));
    EXPECT_FALSE(RenameFile("a", "broken"));
    EXPECT_EQ(ReadTree("."), tree);
}

TEST_F(Files, AFileMovedToAnotherVolumeArrivesWholeBeforeItsSourceGoes) {
    const TScriptedUser script;
    const TTempDirectory other("/dev/shm");
    const auto content = std::string(100'000, 'x');
    const struct {
        const char *Name, *Here, *There;
        std::uint64_t DiskRoom;
        bool Moves;
    } cases[] = {
        {"file", "true", "true", 1'000'000, true},
        {"link", "ln -s file link", "true", 1'000'000, true},
        {"file", "true", "true", 50'000, false},
        {"file", "true", "echo taken >target", 1'000'000, false},
        {"file", "chmod 500 .", "true", 1'000'000, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Here + std::string(" ") + each.There);
        Shell("chmod 700 .; rm -rf " + other.Path + "/* " + Sandbox.Path + "/*");
        WriteFile("file", content);
        Shell(std::string(each.Here) + "; cd " + other.Path + "; " + each.There);
        const auto before = ReadTree(other.Path);
        bool moved = false;
        {
            const TUnprivileged user;
            const TFileSizeLimit disk(each.DiskRoom);
            moved = MoveFile(each.Name, other / "target");
        }
        EXPECT_EQ(moved, each.Moves);
        EXPECT_EQ(LinkInfo(each.Name).has_value(), !each.Moves);
        if (each.Moves)
            EXPECT_EQ(ReadTree(other.Path),
                      (TTree{{"target", each.Name == std::string("link") ? "-> file" : content}}));
        else
            EXPECT_EQ(ReadTree(other.Path), before);
    }
    Shell("chmod 700 .");
}

// What reaches the disk cannot be seen from here, so the order of the calls is taken from strace.
TEST_F(Files, AFileMovedToAnotherVolumeIsSyncedItselfBeforeItsSourceGoes) {
    const TTempDirectory other("/dev/shm");
    WriteFile("file", "content");
    // The leak checker of a sanitized build cannot work under strace.
    Shell("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "
          "strace -f -qq -y -e trace=fsync,unlink -o calls filedriver rename file " +
          other / "target");
    EXPECT_EQ(ReadFile(other / "target"), "content");
    const auto calls = ReadFile("calls");
    const auto written = calls.find("fsync(");
    const auto removed = calls.find("unlink(\"file\")");
    ASSERT_NE(written, std::string::npos) << calls;
    ASSERT_NE(removed, std::string::npos) << calls;
    EXPECT_LT(written, removed) << calls;
    // The file, which has a name of its own in the target's directory until it is whole, not the directory.
    EXPECT_THAT(calls.substr(written, calls.find('\n', written) - written),
                testing::HasSubstr('<' + other.Path + '/'));
}

TEST_F(Files, OpenDirectoriesTellAStepFromANameThatBeginsWithIt) {
    Shell("mkdir -p a/b ab");
    TOpenDirectories tree(Sandbox.Path);
    for (const auto* name : {"a", "ab", "a/b", "ab"}) {
        const int directory = tree.Directory(name);
        ASSERT_GE(directory, 0) << name;
        EXPECT_EQ(IdOf(directory), IdOf(name)) << name;
    }
}

TEST_F(Files, OpenDirectoriesReachAnyDepthAndStepThroughALinkOnlyWhenAsked) {
    std::string deep = "a";
    for (int level = 0; level < 150; ++level)
        deep += "/d";
    Shell("mkdir -p " + deep + " a/other; ln -s a link");
    TOpenDirectories tree(Sandbox.Path);
    // Down, back up past the directories that were closed on the way, over to another branch, and down.
    for (const auto& name : {deep, std::string("a/d"), deep, std::string("a/other"), deep, std::string()}) {
        const int directory = tree.Directory(name);
        ASSERT_GE(directory, 0) << name.size();
        EXPECT_EQ(IdOf(directory), IdOf(name.empty() ? "." : name)) << name.size();
    }
    EXPECT_LT(tree.Directory("link/d"), 0);
    EXPECT_LT(tree.Directory("a/.."), 0);

    // Through a link only where the walk found one, and only to the directory that it found.
    TOpenDirectories known(Sandbox.Path, TOpenDirectories::TSteps::Known);
    EXPECT_LT(known.Directory("a"), 0);
    known.Know("link", IdOf("a"), TOpenDirectories::TFound::Link);
    EXPECT_EQ(IdOf(known.Directory("link")), IdOf("a"));
    known.Know("link/d", IdOf("a/other"), TOpenDirectories::TFound::Directory);
    EXPECT_LT(known.Directory("link/d"), 0);
    known.Know("a", IdOf("a"), TOpenDirectories::TFound::Directory);
    EXPECT_LT(known.Directory("a/d"), 0) << "one step at a time";
}

// Each directory is judged as the walk first enters it, before the run writes there, and keeps that when it
// is opened again from the root, past the levels that were closed on the way down.
TEST_F(Files, OpenDirectoriesTellWhichDirectoriesHaveStoodWhereTheyAreSinceTheRunStarted) {
    std::string deep = "a";
    for (int level = 0; level < 100; ++level)
        deep += "/d";
    Shell("mkdir -p " + deep + " a/changed/below elsewhere; ln -s ../elsewhere a/link");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = FileClockNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Shell("touch a/changed/file");
    const TFileHandle root(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    TOpenDirectories tree(root, TOpenDirectories::TSteps::Known, start);
    const auto enter = [&](const std::string& name) {
        tree.Know(name, IdOf(name), TOpenDirectories::TFound::Directory);
        return tree.Directory(name) >= 0 && tree.DeepestIsSettled();
    };
    for (auto end = deep.find('/'); end != std::string::npos; end = deep.find('/', end + 1)) {
        EXPECT_TRUE(enter(deep.substr(0, end))) << end;
        if (end == 3)
            Shell("touch a/d/written");
    }
    EXPECT_TRUE(enter(deep));
    ASSERT_GE(tree.Directory("a/d"), 0);
    EXPECT_TRUE(tree.DeepestIsSettled());
    EXPECT_FALSE(enter("a/changed"));
    EXPECT_FALSE(enter("a/changed/below")) << "below a directory that has not stood";
    EXPECT_TRUE(tree.KnowsHeld(IdOf("a"), IdOf(".")));
    EXPECT_TRUE(tree.KnowsHeld(IdOf("a/d"), IdOf("a")));
    EXPECT_FALSE(tree.KnowsHeld(IdOf("a/d"), IdOf("."))) << "only in the directory that held it";
    EXPECT_FALSE(tree.KnowsHeld(IdOf("a/changed"), IdOf("a")));
    // Through a link the level above is not the directory that holds the one entered.
    tree.Know("a/link", IdOf("elsewhere"), TOpenDirectories::TFound::Link, true);
    ASSERT_GE(tree.Directory("a/link"), 0);
    EXPECT_TRUE(tree.DeepestIsSettled());
    EXPECT_FALSE(tree.KnowsHeld(IdOf("elsewhere"), IdOf("a")));
}

// A step of a link's way is as it was when one of the two directories that it joins has not changed since, or
// the caller knows that the one held the other since then; a link that is younger never is.
TEST_F(Files, ALinksWayHasStoodWhereEachStepJoinsADirectoryThatHasNotChanged) {
    Shell("mkdir -p top/a top/b/c; ln -s ../b/c top/a/link; ln -s ../b/c top/a/old");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto start = FileClockNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const TFileHandle a(open("top/a", O_PATH | O_DIRECTORY | O_CLOEXEC));
    // Renaming keeps a link's write time, not its status-change time.
    Shell("mv top/a/old top/a/renamed");
    const auto renamed = FollowLink(a.Get(), "renamed", start, [](TFileId, TFileId) { return true; });
    ASSERT_TRUE(renamed);
    EXPECT_FALSE(renamed->Settled);
    using THeld = std::set<std::pair<TFileId, TFileId>>; // a directory, and the one that holds it
    const auto settled = [&](const THeld& known) {
        const auto way = FollowLink(a.Get(), "link", start, [&](TFileId id, TFileId holder) {
            return known.contains({id, holder});
        });
        EXPECT_TRUE(way && way->Target.Id == IdOf("top/b/c"));
        return way && way->Settled;
    };
    const auto top = IdOf("top");
    EXPECT_TRUE(settled({}));
    // Each step from "a" up to "top" and down to "b" joins two directories that have changed.
    Shell("touch top/a/new top/new top/b/new");
    EXPECT_FALSE(settled({}));
    EXPECT_FALSE(settled({{IdOf("top/a"), top}}));
    EXPECT_TRUE(settled({{IdOf("top/a"), top}, {IdOf("top/b"), top}}));
    // Known, but not where the step finds them.
    EXPECT_FALSE(settled({{IdOf("top/a"), IdOf("top/b")}, {IdOf("top/b"), top}}));
    EXPECT_FALSE(settled({{IdOf("top/a"), top}, {IdOf("top/b"), IdOf("top/a")}}));
    Shell("ln -sfn ../b/c top/a/link");
    EXPECT_FALSE(settled({{IdOf("top/a"), top}, {IdOf("top/b"), top}}));

    // Nowhere, as the kernel would have it.
    Shell("ln -s loop top/a/loop; ln -s ../a/file top/a/through; touch top/a/file");
    for (const auto& [name, reason] : {std::pair("loop", ELOOP), {"through", ENOTDIR}, {"missing", ENOENT}}) {
        EXPECT_FALSE(FollowLink(a.Get(), name, start, [](TFileId, TFileId) { return true; })) << name;
        EXPECT_EQ(errno, reason) << name;
    }
}

// Deeper than the directories that are kept open, so that the levels above are opened again: by ".." from
// below while that proves to lead to the same directory, else down from the root, where each step must.
TEST_F(Files, OpenDirectoriesGiveTheLevelAskedForOrNoneWhenTheTreeChangesBelowThem) {
    const auto levels = [](int count) {
        std::string path = "a";
        for (int level = 1; level < count; ++level)
            path += "/d";
        return path;
    };
    // Of 150 levels, the deepest 64 are open.
    const struct {
        std::string Change;
        int Asked; // the level, counted from 1
    } cases[] = {
        // The open levels move away: ".." from them leads to the sandbox, and on to the root.
        {"mv " + levels(87) + " moved", 80},
        // A level near the top is replaced by another of the same name.
        {"mv " + levels(5) + " old && mkdir -p " + levels(12), 10},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Change);
        Shell("rm -rf a moved old; mkdir -p " + levels(150));
        const auto asked = IdOf(levels(each.Asked));
        TOpenDirectories tree(Sandbox.Path);
        ASSERT_GE(tree.Directory(levels(150)), 0);
        Shell(each.Change);
        const int directory = tree.Directory(levels(each.Asked));
        EXPECT_TRUE(directory < 0 || IdOf(directory) == asked) << PathThrough(directory, "");
    }
}

TEST_F(Files, ARenameToAFreeNameReplacesNothingThatTookItMeanwhile) {
    WriteTree(".", {{"a", "first"}, {"b", "second"}, {"d/f", "1"}, {"e/", ""}});
    const auto before = ReadTree(".");
    const TFileHandle here(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const auto& [from, to] : {std::pair("a", "b"), {"d", "e"}}) {
        const auto info = LinkInfo(from);
        ASSERT_TRUE(info);
        EXPECT_FALSE(RenameEntry({here.Get(), from}, *info, {here.Get(), to}, std::nullopt)) << from;
    }
    EXPECT_EQ(ReadTree("."), before);
}

TEST_F(Files, ALockedDirectoryIsNotAnEmptyOne) {
    Shell("mkdir empty locked && chmod 0 locked");
    const TUnprivileged user;
    EXPECT_TRUE(TDirectory::Read("empty"));
    EXPECT_FALSE(TDirectory::Read("locked"));
}

TEST_F(Files, OnlyRegularFilesAreOpened) {
    Shell("mkfifo pipe");
    for (const char* name : {"pipe", ".", "/dev/zero", "missing"})
        EXPECT_THROW(TFileStream::Open(name), EFOpenError) << name;
}

TEST_F(Files, APendingFileReplacesItsTargetOnlyWhenCommitted) {
    const TTree before{{"link", "-> precious"}, {"precious", "old"}};
    WriteTree(".", before);
    TPendingFile("link").Stream.WriteBuffer(BytesOf("abandoned"));
    EXPECT_EQ(ReadTree("."), before);

    TPendingFile file("link");
    file.Stream.WriteBuffer(BytesOf("new"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadTree("."), (TTree{{"link", "new"}, {"precious", "old"}}));
}

// The name is looked at once the file is closed, however long that takes, and not before.
TEST_F(Files, APipeThatTakesTheNameWhileAPendingFileIsClosedStays) {
    WriteFile("target", "old");
    TPendingFile file("target");
    file.Stream.WriteBuffer(BytesOf("new"));
    const TCloseFault slow("new", std::chrono::milliseconds(200));
    auto swap = std::async(std::launch::async, [&] {
        slow.AwaitClose();
        return unlink("target") == 0 && mkfifo("target", 0644) == 0;
    });
    const bool committed = file.Commit();
    const int error = errno;
    ASSERT_TRUE(swap.get());
    EXPECT_FALSE(committed);
    EXPECT_EQ(error, EEXIST);
    EXPECT_EQ(Shell("stat -c %F target"), "fifo\n");
}

// As at the start, so just before the rename: a file that another user has put in its place meanwhile, and
// that this user may not write, stays.
TEST_F(Files, APendingFileDoesNotReplaceAFileThatTookItsNameAndMayNotBeWritten) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    WriteFile(".x", "someone else's");
    Shell("chown nobody .x; chmod 644 .x");
    {
        const TUnprivileged user;
        TPendingFile late("late");
        late.Stream.WriteBuffer(BytesOf("mine"));
        Shell("mv .x late");
        EXPECT_FALSE(late.Commit());
        EXPECT_EQ(errno, EACCES);
    }
    EXPECT_EQ(ReadTree("."), (TTree{{"late", "someone else's"}}));
}

// A pipe, a character device (like /dev/null, but ours), a socket and a directory. Making a device takes
// root.
class SpecialFiles : public TSandboxTest {
protected:
    void SetUp() override {
        if (TryShell("mknod null c 1 3").ExitCode != 0)
            GTEST_SKIP() << "devices can be made only by root";
        Shell("mkfifo pipe && mkdir dir");
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = "socket"};
        Socket = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    void TearDown() override { close(Socket); }

    static std::string Kinds() { return Shell("stat -c %F null pipe socket dir"); }

    static constexpr auto Untouched = "character special file\nfifo\nsocket\ndirectory\n";
    int Socket = -1;
};

TEST_F(SpecialFiles, NeverGiveTheirPlaceToAFileThatIsWritten) {
    for (const char* name : {"null", "pipe", "socket", "dir"}) {
        EXPECT_THROW(TPendingFile{name}, EFCreateError) << name;
        EXPECT_THROW(TFileStream::Create(name), EFCreateError) << name;
    }
    for (const char* name : {"socket", "dir"})
        EXPECT_THROW(TPendingFile(name, 0666, TStreamTarget::WrittenTo), EFCreateError) << name;

    // Nor to one that was begun before the pipe took the name.
    TPendingFile late("late");
    Shell("mkfifo late");
    EXPECT_FALSE(late.Commit());
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(Shell("stat -c %F late"), "fifo\n");
    EXPECT_EQ(Kinds(), Untouched);
}

TEST_F(SpecialFiles, AreWrittenToWhereTheUserSendsTheOutput) {
    auto read = std::async(std::launch::async, [] { return ReadFile("pipe"); });
    for (const char* name : {"null", "pipe"}) {
        TPendingFile file(name, 0666, TStreamTarget::WrittenTo);
        file.Stream.WriteBuffer(BytesOf("through"));
        file.TakeOverPermissions();
        EXPECT_TRUE(file.Commit()) << name;
    }
    EXPECT_EQ(read.get(), "through");
    EXPECT_EQ(Kinds(), Untouched);
    EXPECT_EQ(Shell("ls -A"), "dir\nnull\npipe\nsocket\n") << "nothing is left beside them";
}

TEST_F(Files, APathLiesOnItsInnermostVolume) {
    struct TDisks : TVolumes {
        std::vector<TVolume> List() const override { return {{"/"}, {GetCurrentDir() + "/disk"}}; }
    } disks;
    WriteTree(".", {{"disk/", ""}, {"disk2/", ""}, {"link", "-> disk"}});
    EXPECT_EQ(Volumes().VolumeOf("link/new.zip").MountPoint, Sandbox / "disk");
    EXPECT_EQ(Volumes().VolumeOf("disk2").MountPoint, "/");
}

TEST(Volumes, TheSystemsOwnAreNoDrives) {
    const auto volumes = Volumes().List();
    EXPECT_EQ(volumes.at(0).MountPoint, "/");
    for (const auto& volume : volumes)
        EXPECT_THAT(volume.MountPoint, testing::Not(testing::AnyOf("/proc", "/sys", "/dev")));
}

} // namespace
