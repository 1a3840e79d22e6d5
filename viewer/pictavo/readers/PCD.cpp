#include "viewer/pictavo/readers/PCD.h"

#include <algorithm>

// As stored: lying, before any turn.
struct TPCDGraphic::TYCCImage {
    std::size_t Width;
    std::size_t Height;
    TByteArray Luma;
    TByteArray Chroma1;
    TByteArray Chroma2;
};

namespace {

constexpr std::size_t SectorSize = 2048;
constexpr std::size_t ImageCountAt = 10;
constexpr std::size_t RotationAt = 0xE02;
constexpr std::size_t OverviewSector = 5;
constexpr std::size_t BaseSector = 96;

// Each step of resolution doubles a thumbnail's size.
constexpr unsigned ThumbnailWidth = 192;
constexpr unsigned ThumbnailHeight = 128;
constexpr unsigned BaseStep = 2;

void Append(TByteArray& plane, TBytes bytes) {
    plane.insert(plane.end(), bytes.begin(), bytes.end());
}

} // namespace

bool TPCDGraphic::ReadHeader() {
    TByteReader header(Stream.Bytes(3 * SectorSize), std::endian::big);
    ImageInfo.PCDOverview = header.Text(SectorSize).starts_with("PCD_OPA");
    if (!ImageInfo.PCDOverview && header.Text(3) != "PCD")
        return false;
    header.Seek(ImageCountAt);
    ImageInfo.PCDImageCount = header.U16();
    header.Seek(RotationAt);
    ImageInfo.PCDRotation = header.U8() & 3;

    const unsigned step = ImageInfo.PCDOverview ? 0 : BaseStep;
    ImageInfo.Width = ThumbnailWidth << step;
    ImageInfo.Height = ThumbnailHeight << step;
    if (ImageInfo.PCDRotation % 2 == 1)
        std::swap(ImageInfo.Width, ImageInfo.Height);
    ImageInfo.ColorModel = cmPhotoYCC;
    ImageInfo.BitsPerSample = 8;
    ImageInfo.SamplesPerPixel = 3;
    ImageInfo.Compression = icNone;
    return true;
}

void TPCDGraphic::ReadImage() {
    StartStage(SPreparing);
    SetUpBitmap();
    ColorManager.SetYCbCrParameters(std::array{0.2125F, 0.7154F, 0.0721F}, 2, 2);

    TYCCImage image{std::max(ImageInfo.Width, ImageInfo.Height), std::min(ImageInfo.Width, ImageInfo.Height)};
    ReadPlanes(image);

    StartStage(SUpsampling);
    ReportProgress(4, 5);
    image.Chroma1 = UpsampleChroma(image.Chroma1, image.Width / 2);
    ReportProgress(5, 5);
    image.Chroma2 = UpsampleChroma(image.Chroma2, image.Width / 2);

    TransferTurned(image);
}

void TPCDGraphic::ReadPlanes(TYCCImage& image) {
    StartStage(SLoadingData);
    Stream.Seek((ImageInfo.PCDOverview ? OverviewSector : BaseSector) * SectorSize);
    for (std::size_t row = 0; row < image.Height; row += 2) {
        ReportProgress(row, image.Height);
        Append(image.Luma, Stream.Bytes(2 * image.Width));
        Append(image.Chroma1, Stream.Bytes(image.Width / 2));
        Append(image.Chroma2, Stream.Bytes(image.Width / 2));
    }
}

void TPCDGraphic::TransferTurned(const TYCCImage& image) {
    StartStage(STransfering);
    TByteArray pixels(3 * image.Width);
    for (std::size_t y = 0; y < image.Height; ++y) {
        const auto rowOf = [&](TBytes plane) { return plane.subspan(y * image.Width, image.Width); };
        ColorManager.ConvertRow({rowOf(image.Luma), rowOf(image.Chroma1), rowOf(image.Chroma2)}, pixels,
                                image.Width);
        for (std::size_t x = 0; x < image.Width; ++x) {
            const auto farX = image.Width - 1 - x;
            const auto farY = image.Height - 1 - y;
            const std::pair<std::size_t, std::size_t> places[] = {{x, y}, {y, farX}, {farX, farY}, {farY, x}};
            const auto [column, row] = places[ImageInfo.PCDRotation];
            CopyBytes(TBytes(pixels).subspan(3 * x, 3), ScanLine(static_cast<int>(row)).subspan(3 * column));
        }
        ReportRow(y, image.Height);
    }
}

TByteArray UpsampleChroma(TBytes plane, std::size_t width) {
    const auto height = plane.size() / width;
    TByteArray doubled;
    for (std::size_t y = 0; y < 2 * height; ++y) {
        // On a sample's own row or column, and past the last, both neighbours are the same one.
        const auto above = plane.subspan(y / 2 * width);
        const auto below = plane.subspan(std::min((y + 1) / 2, height - 1) * width);
        for (std::size_t x = 0; x < 2 * width; ++x) {
            const auto left = x / 2;
            const auto right = std::min((x + 1) / 2, width - 1);
            doubled.push_back((above[left] + above[right] + below[left] + below[right] + 2) / 4);
        }
    }
    return doubled;
}
