#include "tests/support/ScriptedUser.h"
#include "tests/viewer/pictavo/PictureTest.h"
#include "viewer/pictavo/readers/SGI.h"
#include "viewer/pictavo/readers/Targa.h"

#include <sstream>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

template <int>
class TStandIn : public TBitmap {
    void LoadFromStream(TBytes) override {}
};

constexpr TPlatformClasses StandIns{ClassOf<TStandIn<0>>, ClassOf<TStandIn<1>>, ClassOf<TStandIn<2>>,
                                    ClassOf<TStandIn<3>>};

bool IsKnown(std::string_view extension) try {
    return TPicture::FindFileFormat(extension).GraphicClass != nullptr;
} catch (const EInvalidGraphic&) {
    return false;
}

TEST(PictavoRegistry, KnowsFortyExtensionsInEighteenClassesWhileItLives) {
    {
        const TPictavo library(StandIns);
        std::map<TGraphicClass, std::string> byClass;
        std::istringstream extensions(
            "bmp ico wmf emf jfif jpg jpe jpeg rle dib win vst vda tga icb tiff tif fax eps "
            "pcx pcc scr rpf rla sgi rgba rgb bw psd pdd ppm pgm pbm cel pic pcd gif cut psp png");
        for (std::string extension; extensions >> extension;)
            byClass[TPicture::FindFileFormat(extension).GraphicClass] += extension + ",";
        EXPECT_THAT(byClass, testing::SizeIs(18));
        EXPECT_EQ(byClass[StandIns.Bitmap], "bmp,rle,dib,");
        EXPECT_EQ(byClass[ClassOf<TTargaGraphic>], "win,vst,vda,tga,icb,");

        EXPECT_EQ(TPicture::FindFileFormat("Tga").Description, "Truevision images"); // its class's
        EXPECT_EQ(TPicture::FindFileFormat("jpe").Description, "JPE images");        // its own
    }
    EXPECT_FALSE(IsKnown("png") || IsKnown("bmp"));
}

TEST(PictavoRegistry, RefusesAnExtensionTwiceAndDropsAClassWithItsLastExtension) {
    TPictavo library(StandIns);
    auto& list = library.FileFormatList;
    EXPECT_THAT([&] { list.RegisterFormat("PNG", "", "", StandIns.Icon); },
                ThrowsMessage<EInvalidGraphic>(StrEq("Attempt to register PNG twice.")));

    list.UnregisterFormat("rle", nullptr);
    list.UnregisterFormat("dib", nullptr);
    EXPECT_EQ(list.FindExtension("rle"), -1);
    EXPECT_TRUE(IsKnown("rle"));
    list.UnregisterFormat("bmp", nullptr);
    EXPECT_FALSE(IsKnown("rle"));

    list.UnregisterFormat("", ClassOf<TSGIGraphic>);
    EXPECT_EQ(list.FindExtension("bw"), -1);
    EXPECT_FALSE(IsKnown("sgi"));
    EXPECT_TRUE(IsKnown("psd"));
}

using PictavoLoading = TPictureTest;

TEST_F(PictavoLoading, WhatIsNoPictureFileGivesAMessage) {
    Shell("mkdir folder.png && mkfifo pipe.gif && truncate -s 3G huge.tif && touch empty.tga colors.pal");
    EXPECT_THAT(OutcomeOf("missing.png"), HasSubstr("No such file"));
    EXPECT_THAT(OutcomeOf("folder.png"), HasSubstr("Not a regular file"));
    EXPECT_THAT(OutcomeOf("pipe.gif"), HasSubstr("Not a regular file"));
    EXPECT_THAT(OutcomeOf("huge.tif"), HasSubstr("File too large"));
    EXPECT_EQ(OutcomeOf("empty.tga"), ReadError);
    EXPECT_EQ(OutcomeOf("colors.pal"), "Unknown picture file extension (.pal)");
}

TEST_F(PictavoLoading, ReportsItsStagesAndRowsAndEndsEmptyAfterAFailure) {
    TTargaGraphic graphic;
    std::vector<std::string> reports;
    graphic.OnProgress = [&](const TProgress& progress) {
        reports.push_back(Format("%d %d%% %d-%d ", static_cast<int>(progress.Stage), progress.PercentDone,
                                 progress.Rect.Top, progress.Rect.Bottom)
                              .append(progress.Message));
    };
    const auto file = Hex("00 00 03 0000 0000 00 0000 0000 0100 0300 08 20  01 02 03");
    graphic.LoadFromStream(BytesOf(file));
    EXPECT_THAT(reports, ElementsAre("0 0% 0-1 Preparing...", "2 0% 0-1 ", "0 0% 0-1 Transfering...",
                                     "1 0% 0-1 ", "1 33% 1-2 ", "1 67% 2-3 ", "2 0% 3-4 "));

    reports.clear();
    EXPECT_THROW(graphic.LoadFromStream(BytesOf(file).first(20)), EReadError);
    EXPECT_TRUE(graphic.Empty());
    EXPECT_THAT(reports, ElementsAre("0 0% 0-1 Preparing...", "2 0% 0-1 "));
}

TEST_F(PictavoLoading, TheDriverWritesTheColoursOrSaysWhatTheViewerWould) {
    Shell("convert rose: rose.ppm && pnmtopng rose.ppm >rose.png && imagedriver rose.png out.ppm && cmp "
          "rose.ppm out.ppm");
    WriteFile("text.PCX", std::string(200, 'x'));
    const auto refused = TryShell("imagedriver text.PCX");
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_EQ(refused.Output, InvalidFormat("PCX") + "\n");
}

// The fuzzer's seeds are of every format. Under the sanitizers this shows any read past a file's end.
TEST_F(PictavoLoading, AFileCutAnywhereGivesAPictureOrAMessage) {
    TScriptedUser user;
    Shell("bash " IMAGE_SEEDS " && rm *.pcd");
    for (const auto& [name, content] : ReadTree(".")) {
        if (name.starts_with("damaged-"))
            EXPECT_THROW(Load(name), EInvalidGraphic) << name;
        else
            EXPECT_NO_THROW(Load(name)) << name;
        const auto graphic = TPicture::FindFileFormat(PictureExtension(name)).GraphicClass();
        for (std::size_t size = 0; size < content.size(); size += 1 + size / 16) {
            try {
                graphic->LoadFromStream(TByteArray(content.begin(), content.begin() + size));
            } catch (const Exception&) {
                EXPECT_TRUE(graphic->Empty()) << name << " cut to " << size;
            }
        }
    }
}

} // namespace
