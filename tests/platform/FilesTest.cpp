#include "platform/Files.h"

#include "platform/Directory.h"
#include "platform/Paths.h"
#include "platform/PendingFile.h"
#include "platform/Volumes.h"
#include "tests/support/Sandbox.h"

namespace {

using Files = TSandboxTest;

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

TEST_F(Files, RenamingNeverReplaces) {
    const TTree tree{{"a", "first"}, {"b", "second"}, {"broken", "-> nowhere"}};
    WriteTree(".", tree);
    EXPECT_FALSE(RenameFile("a", "b"));
    EXPECT_FALSE(RenameFile("a", "broken"));
    EXPECT_EQ(ReadTree("."), tree);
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
