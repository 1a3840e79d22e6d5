#include "platform/Volumes.h"
#include "tests/zip/support/ZipTest.h"
#include "zip/writing/PendingParts.h"

#include <algorithm>

namespace {

using testing::ElementsAre;

class ZipMultiDisk : public TZipTest {
protected:
    ZipMultiDisk() {
        WriteTree("in", Files);
        Zip.SetRootDir("in");
    }

    void UseBlocks(std::int64_t first, std::int64_t others) {
        Zip.MultiZipInfo = {.BlockSize = others, .FirstBlockSize = first, .MultiMode = TMultiMode::mmBlocks};
    }

    // With a component that knows nothing of the set.
    TTree Unpacked(const std::string& name) const {
        TUnArkvane reader;
        reader.Assign(Zip);
        reader.Password = Zip.Password;
        reader.SetZipName(name);
        const TTempDirectory target;
        reader.SetDestDir(target.Path);
        reader.UnZip();
        return ReadTree(target.Path);
    }

    const TTree Files{{"empty", ""}, {"noise", Noise(1500)}, {"prose", Prose(3000)}, {"short", "text"}};
    const TStrings Lines{"empty", "noise", "prose", "short"};
};

TEST_F(ZipMultiDisk, BlockSetsComeBackWhereverTheirPartsEnd) {
    Zip.Password = "secret";
    for (int size = 100; size < 160; ++size) {
        Zip.SetZipName(std::to_string(size) + ".zip");
        UseBlocks(1000, size);
        ASSERT_EQ(Pack(Lines), 4);
        ASSERT_TRUE(Unpacked(Zip.ZipName()) == Files) << size;
        for (int part = 1; const auto info = FileInfo(BlockPartName(Zip.ZipName(), part)); ++part)
            ASSERT_LE(info->Size, part == 1 ? 1000U : size);
    }
    EXPECT_EQ(Zip.UnZip(), 4); // by the directory that the run left loaded
}

TEST_F(ZipMultiDisk, ASinglePartIsAnOrdinaryArchive) {
    UseBlocks(100'000, 500);
    Zip.MultiZipInfo.SaveZipInfoOnFirstDisk = true;
    Pack(Lines);
    EXPECT_EQ(Shell("ls"), "a.zip\nin\n");
    EXPECT_TRUE(UnpackedByOthers(Zip.ZipName()) == Files);
}

TEST_F(ZipMultiDisk, TheConfigurationFileOpensASetFromItsFirstPart) {
    UseBlocks(1000, 1000);
    Zip.MultiZipInfo.SaveZipInfoOnFirstDisk = true;
    Zip.SetZipComment("comment");
    Pack(Lines);
    EXPECT_EQ(Zip.ZipName(), "a.003");
    EXPECT_EQ(Zip.MultiZipInfo.SaveOnFirstDisk, 4 * 83 + 22 + 7 + 2048);
    const auto joined = Shell("cat a.00?");
    EXPECT_EQ(ReadFile("a.zfc"), joined.substr(joined.find(CentralMark)));
    EXPECT_TRUE(Unpacked("a.001") == Files);

    Shell("rm a.00? a.zfc && mkdir a.zfc");
    EXPECT_EQ(Pack(Lines), 4);
    EXPECT_THAT(User.Texts(), ElementsAre("Unable to create Zip Configuration File to disk"));
}

TEST_F(ZipMultiDisk, AFileReachesItsHundredPerCentOnlyInTheCopyFromStaging) {
    UseBlocks(1035, 1000);
    std::vector<std::pair<int, int>> percents;
    Zip.OnFilePercentDone = [&](int percent) { percents.emplace_back(percent, 0); };
    Zip.OnTotalPercentDone = [&](int percent) { percents.back().second = percent; };
    Pack({"noise"});
    EXPECT_EQ(percents, (std::vector<std::pair<int, int>>{{50, 50}, {83, 83}, {100, 100}}));
}

TEST_F(ZipMultiDisk, AMissingPartIsNamedAndOnlyADeclinedOneCountsAsCancelled) {
    WriteFile("in/long", Prose(400'000));
    UseBlocks(40'000, 20'000);
    Pack({"long"});
    const auto lastPart = Zip.ZipName();
    DeleteFile("a.002"); // which inflate needs in the middle of a block
    EXPECT_THAT([&] { Zip.UnZip(); },
                Raises<EMissingPart>("Cannot find a.002, part 2 of the multi-disk set"));
    EXPECT_EQ(ReadTree("out"), TTree());

    Zip.SetZipName(lastPart);
    Zip.OnGetNextDisk = [](TUnArkvane&, int, std::string& name) { name.clear(); };
    EXPECT_THAT([&] { Zip.UnZip(); }, Raises<EUserCanceled>("User canceled loading new disk."));
}

TEST_F(ZipMultiDisk, AnExistingArchiveIsRefusedAndAFailedSetRemoved) {
    for (const std::string name : {"a.zip", "a.001"}) {
        WriteFile(name, "precious");
        UseBlocks(1000, 1000);
        EXPECT_THAT([&] { Pack(Lines); }, Raises<EZipRefused>(name));
        EXPECT_EQ(Shell("cat a.* && rm " + name), "precious");
    }
    UseBlocks(1000, 0);
    EXPECT_THROW(Pack(Lines), ENotEnoughRoom);
    UseBlocks(200, 2000);
    {
        const TFileSizeLimit limit(1600);
        EXPECT_THROW(Pack(Lines), ENotEnoughRoom);
    }
    EXPECT_EQ(Shell("ls"), "in\n");
}

TEST_F(ZipMultiDisk, APipeThatTakesTheNameOfAPartMeanwhileStays) {
    TPendingParts parts;
    parts.Add("a.001").WriteBuffer(BytesOf("one"));
    parts.Add("a.002").WriteBuffer(BytesOf("two"));
    Shell("mkfifo a.002");
    EXPECT_THROW(parts.Commit("a.zip"), EFCreateError);
    EXPECT_EQ(Shell("ls && stat -c %F a.002"), "a.002\nin\nfifo\n");
}

// A drive, mounted at "drive", and a pile of disks for it.
class TDiskettes : public TVolumes {
public:
    TDiskettes() { MakeDirectory("drive"); }

    void Insert(int disk) {
        RenameFile("drive", "disk" + std::to_string(Current));
        if (!RenameFile("disk" + std::to_string(Current = disk), "drive"))
            MakeDirectory("drive");
    }

    std::vector<TVolume> List() const override { return {{"/"}, {GetCurrentDir() + "/drive", Device}}; }
    TDiskSpace SpaceOf(const std::string&) const override { return {.Free = 1200}; }
    bool IsRemovable(const TVolume& volume) const override { return volume.Device == Device; }
    std::string LabelOf(const TVolume&) const override {
        return Labels.contains(Current) ? Labels.at(Current) : "";
    }
    bool SetLabel(const TVolume&, const std::string& label) override {
        return Labels.emplace(Current, label).second;
    }

    std::string Device = "/dev/fd0";
    int Current = 1;
    std::map<int, std::string> Labels;
};

class ZipSpanning : public ZipMultiDisk {
protected:
    ZipSpanning() {
        Zip.SetZipName(Name);
        Zip.MultiZipInfo.MultiMode = TMultiMode::mmSpan;
        // Each time the user first forgets to change the disk.
        Zip.OnGetNextDisk = [this](TUnArkvane&, int disk, std::string&) {
            if (std::ranges::count(Requests, disk) % 2 == 1)
                Disks.Insert(disk);
            Requests.push_back(disk);
        };
    }

    const std::string Name = Sandbox / "drive/a.zip";
    TDiskettes Disks;
    std::vector<int> Requests;
};

TEST_F(ZipSpanning, DisksAreLabelledAndReadBackInOrderByTheirLabels) {
    Zip.MultiZipInfo.SaveOnFirstDisk = 200;
    Pack(Lines);
    EXPECT_EQ(Disks.Labels,
              (std::map<int, std::string>{{1, "PKBACK# 001"}, {2, "PKBACK# 002"}, {3, "PKBACK# 003"}}));
    EXPECT_EQ(Shell("stat -c %s disk?/a.zip"), "1000\n1200\n");

    Requests.clear();
    Zip.SortMode = TZipSortMode::ByUnCompressedSize;
    EXPECT_TRUE(Unpacked(Name) == Files);
    EXPECT_THAT(Requests, ElementsAre(1, 1, 2, 2, 3, 3));
}

TEST_F(ZipSpanning, TheConfigurationFileGoesOntoTheFirstDisk) {
    Zip.MultiZipInfo.SaveZipInfoOnFirstDisk = true;
    Zip.MultiZipInfo.SaveOnFirstDisk = -2000; // these disks are smaller than the usual reserve
    Pack(Lines);
    EXPECT_EQ(Disks.Current, 1);
    EXPECT_TRUE(FileExists("drive/a.zfc"));
    EXPECT_TRUE(Unpacked(Name) == Files);
}

TEST_F(ZipSpanning, OnlyDiskettesGetLabels) {
    Disks.Device = "/dev/sdb1";
    Pack(Lines);
    EXPECT_THAT(Disks.Labels, ElementsAre());
}

TEST_F(ZipSpanning, CancellingTheRequestKeepsTheDisksWrittenSoFar) {
    Zip.OnGetNextDisk = DefaultGetNextDisk;
    User.Answers = {TAnswer::Cancel};
    EXPECT_THAT([&] { Pack(Lines); }, Raises<EUserCanceled>("User canceled Zip operation"));
    EXPECT_THAT(User.Texts(), ElementsAre("Please insert disk 2 of the multi-disk set."));
    EXPECT_EQ(FileInfo(Name)->Size, 1200U);
}

} // namespace
