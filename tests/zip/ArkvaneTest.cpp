#include "tests/zip/support/ZipTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ZipWriter = TZipTest;

TEST(ZipWriterOptions, ThePathOptionsImplyEachOther) {
    TArkvane zip;
    const auto state = [&zip] {
        return std::tuple(zip.StorePaths(), zip.RelativePaths(), zip.StoreVolumes(), zip.Recurse);
    };
    zip.SetStoreVolumes(true);
    EXPECT_EQ(state(), std::tuple(true, false, true, false));
    zip.SetRelativePaths(true);
    EXPECT_EQ(state(), std::tuple(true, true, true, true));
    zip.SetStorePaths(false);
    zip.SetStorePaths(true);
    EXPECT_EQ(state(), std::tuple(true, false, false, true));
}

TEST_F(ZipWriter, AssignCopiesTheSettingsButNoPassword) {
    Zip.Password = "secret";
    Zip.PackLevel = 2;
    Zip.MultiZipInfo.BlockSize = 7;
    Zip.OnGetNextDisk = [](TUnArkvane&, int, std::string& name) { name = "from the handler"; };
    TArkvane copy;
    copy.Assign(Zip);
    EXPECT_TRUE(copy.DoAll && copy.RelativePaths() && copy.OnNoSuchFile);
    std::string disk = "a.zip";
    copy.OnGetNextDisk(copy, 2, disk);
    EXPECT_EQ(std::tuple(copy.ZipName(), copy.DestDir(), copy.PackLevel, copy.MultiZipInfo.BlockSize,
                         copy.Password, disk),
              std::tuple("a.zip", "out", 2, 7, "", "from the handler"));
}

TEST_F(ZipWriter, WithoutANameItDoesNothingAndWithoutFilesItWritesAnEmptyArchive) {
    Zip.SetZipName(" ");
    EXPECT_EQ(Pack({"f"}), 0);
    EXPECT_THAT(Zip.FilesList, ElementsAre("f"));

    Zip.SetZipName("a.zip");
    EXPECT_EQ(Pack({}), 0);
    EXPECT_EQ(ReadTree("."), (TTree{{"a.zip", std::string(EndMark) + std::string(18, '\0')}}));
    Shell("7z t a.zip");
}

TEST_F(ZipWriter, ChangedCommentsAreSavedWhenTheNameChanges) {
    WriteFile("f", "text");
    Zip.OnStartZipInfo = [](int, std::int64_t, TEndCentral& end, bool&) {
        end.ZipCommentText = "from the handler";
    };
    Pack({"f"});
    EXPECT_THAT(Shell("unzip -z a.zip"), HasSubstr("from the handler"));

    Zip.SetZipComment("on the archive");
    Zip.SetEntryComment(0, "on the entry");
    Zip.SetZipName("b.zip");
    EXPECT_THAT(Shell("unzip -l a.zip"),
                testing::AllOf(HasSubstr("on the archive"), HasSubstr("on the entry")));
    EXPECT_EQ(UnpackedByOthers("a.zip"), (TTree{{"f", "text"}}));

    Zip.SetZipName("a.zip");
    Zip.SetZipComment("before it was read");
    Zip.Zip();
    EXPECT_THAT(Shell("unzip -z a.zip"), HasSubstr("before it was read"));
    Zip.SetZipComment(std::string(65'536, 'x'));
    EXPECT_THAT([&] { Zip.Zip(); }, Raises<EZipLimit>("65,535"));
}

TEST_F(ZipWriter, AFailureLogGivesTheHandlersBack) {
    TArkvane zip;
    std::string missing;
    zip.OnNoSuchFile = [&missing](const std::string& name) { missing = name; };
    EXPECT_THAT(TFailureLog(zip).Failures(), ElementsAre());
    zip.OnNoSuchFile("f");
    EXPECT_EQ(missing, "f");
    EXPECT_FALSE(zip.OnSkippingFile || zip.OnBadCRC || zip.OnUnZipComplete);
}

} // namespace
