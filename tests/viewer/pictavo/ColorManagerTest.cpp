#include "tests/viewer/pictavo/PictureTest.h"

using testing::StartsWith;
using testing::ThrowsMessage;

namespace {

struct TRowKind {
    TColorModel Model;
    unsigned Bits;
    unsigned Samples;
    TConversionOptions Options;
};

TColorManager ManagerFor(const TRowKind& source, const TRowKind& target) {
    TColorManager manager;
    manager.SetSourceColorModel(source.Model);
    manager.SetSourceBitsPerSample(source.Bits);
    manager.SetSourceSamplesPerPixel(source.Samples);
    manager.SourceOptions = source.Options;
    manager.SetTargetColorModel(target.Model);
    manager.SetTargetBitsPerSample(target.Bits);
    manager.SetTargetSamplesPerPixel(target.Samples);
    manager.TargetOptions = target.Options;
    return manager;
}

constexpr TRowKind BGR{cmBGR, 8, 3};
constexpr TRowKind BGRA{cmBGRA, 8, 4};
constexpr TRowKind Gray{cmGray, 8, 1};
constexpr TConversionOptions Swapped{.ByteSwap16 = true};

TEST(PictavoColors, ConvertsRowsOfEveryModel) {
    // The target starts as EE, which shows what is not written.
    const struct {
        const char* Name;
        TRowKind Source;
        TRowKind Target;
        const char* Row;
        const char* Expected;
        std::uint8_t Mask = 0xFF;
    } cases[] = {
        {"RGB", {cmRGB, 8, 3}, BGR, "010203 040506 070809 0a0b0c", "030201 060504 090807 0c0b0a eeeeee"},
        {"gamma spares alpha", {cmRGBA, 8, 4}, {cmBGRA, 8, 4, {.UseGamma = true}}, "8000ff80", "ff00ba80"},
        {"alpha dropped", BGRA, BGR, "01020304 05060708", "010203 050607"},
        {"alpha left alone", BGR, BGRA, "010203", "010203ee"},
        {"16 bits", {cmRGB, 16, 3, Swapped}, BGR, "ffff 0000 8000", "7f00ff"},
        {"CMYK", {cmCMYK, 8, 4}, BGR, "00000000 000000ff ff000000 80000080", "ffffff 000000 ffff00 7f7f3f"},
        {"16-bit CMYK", {cmCMYK, 16, 4, Swapped}, BGR, "ff00 00ff 0000 0000", "ffff01"},
        {"YCbCr", {cmYCbCr, 8, 3}, BGR, "808080 ff80ff", "808080 ffa4ff"},
        {"16-bit YCbCr", {cmYCbCr, 16, 3, Swapped}, BGR, "40ff 80ff 80ff", "404040"},
        {"PhotoYCC", {cmPhotoYCC, 8, 3}, BGR, "509c89", "505050"},
        {"Lab",
         {cmCIELab, 8, 3, {.LabLightness255 = true, .LabChromaBiased = true}},
         BGR,
         "ff8080 008080",
         "ffffff 000000"},
        {"signed Lab", {cmCIELab, 8, 3}, BGR, "32 14 ec", "50273f"},
        {"16-bit Lab", {cmCIELab, 16, 3, Swapped}, BGR, "3200 1400 ec00", "50273f"},
        {"16-bit indexes", {cmIndexed, 16, 1}, {cmIndexed, 8, 1}, "0101 00ff ffff", "01 fe ff"},
        {"16-bit indexes, high byte first",
         {cmIndexed, 16, 1, Swapped},
         {cmIndexed, 8, 1},
         "0101 ff00",
         "01 fe"},
        {"gray beside alpha", {cmGrayAlpha, 16, 2, Swapped}, Gray, "ffff 0000 8080 ffff", "ff 80"},
        {"bits stretched", {cmGray, 1, 1}, Gray, "a0", "ff 00 ff"},
        {"every other pixel", Gray, Gray, "01 02 03 04 05", "ee 01 ee 02 ee 03 ee 04 ee 05 ee ee", 0x55},
        {"a pass of bits", {cmGray, 1, 1}, {cmGray, 1, 1}, "40", "6e ee", 0x88},
    };
    for (const auto& test : cases) {
        const auto row = Hex(test.Row);
        const auto expected = Hex(test.Expected);
        TByteArray target(expected.size(), 0xEE);
        const std::size_t count = test.Target.Bits == 1 ? 8 : 100;
        ManagerFor(test.Source, test.Target).ConvertRow({BytesOf(row)}, target, count, test.Mask);
        EXPECT_THAT(target, testing::ElementsAreArray(BytesOf(expected))) << test.Name;
    }
}

// Each index of 16 bits takes its own colour, however far it lies from its neighbours in the map.
TEST(PictavoColors, SixteenBitIndexesTakeTheColoursOfTheWholeMap) {
    const auto bigEndian = [](const std::vector<unsigned>& values) {
        std::string bytes;
        for (const auto value : values)
            bytes += Big(value, 2);
        return bytes;
    };
    std::vector<unsigned> map(3 * 65536);
    map[300] = map[65536 + 40000] = map[2 * 65536 + 65535] = 0xFFFF;
    map[1] = map[65536 + 1] = map[2 * 65536 + 1] = 0x8080;
    const auto mapBytes = bigEndian(map);
    const auto white = std::string(mapBytes.size(), '\xFF');
    const auto planesOf = [](const std::string& bytes) {
        const auto whole = BytesOf(bytes);
        return TPlanes{whole, whole.subspan(2 * 65536), whole.subspan(4 * 65536)};
    };
    const struct {
        const char* Name;
        std::size_t MapEntries;
        const char* Row;
        const char* Expected;
    } cases[] = {
        {"the whole map", 65536, "0000 012c 9c40 ffff 0001", "000000 0000ff 00ff00 ff0000 808080"},
        {"a map that ends before the index", 300, "012c 0001 01ff", "000000 808080 000000"},
        {"no map: grays of the high byte", 0, "0000 8080 ffff 1234", "000000 808080 ffffff 121212"},
    };
    for (const auto& test : cases) {
        auto manager = ManagerFor({cmIndexed, 16, 1, Swapped}, BGR);
        if (test.MapEntries > 0) {
            // What lies beyond the map must not show through, whatever a larger one left there.
            manager.SetColorMap(planesOf(white), TColorMapLayout::cmlPlanar16, 65536);
            manager.SetColorMap(planesOf(mapBytes), TColorMapLayout::cmlPlanar16, test.MapEntries);
        }
        const auto row = Hex(test.Row);
        const auto expected = Hex(test.Expected);
        TByteArray target(expected.size(), 0xEE);
        manager.ConvertRow({BytesOf(row)}, target, 100);
        EXPECT_THAT(target, testing::ElementsAreArray(BytesOf(expected))) << test.Name;
    }
}

TEST(PictavoColors, RefusesWhatItCannotConvert) {
    const struct {
        TRowKind Source;
        const char* Message;
    } cases[] = {
        {{cmRGB, 17, 3}, "Color depth is invalid."}, {{cmRGB, 8, 5}, "Sample count per pixel"},
        {{cmCMYK, 8, 3}, "Sample count per pixel"},  {Gray, "Conversion between indexed and non-indexed"},
        {{cmCMY, 8, 3}, "Color conversion failed."}, {{cmRGB, 4, 3}, "Color conversion failed."},
    };
    for (const auto& test : cases)
        EXPECT_THAT([&] { ManagerFor(test.Source, BGR).ConvertRow({}, {}, 0); },
                    ThrowsMessage<EColorConversionError>(StartsWith(test.Message)));

    EXPECT_THAT([] { TColorManager().SetYCbCrParameters({}, 3, 1); },
                ThrowsMessage<EColorConversionError>(StartsWith("Subsampling value is invalid.")));
    EXPECT_THAT([] { TColorManager().SetYCbCrParameters({}, 2, 4); },
                ThrowsMessage<EColorConversionError>(StartsWith("Vertical subsampling")));
}

} // namespace
