#include "viewer/pictavo/PictavoGraphic.h"

#include "platform/ScopeExit.h"

#include <algorithm>
#include <utility>

using enum TProgressStage;

bool TPictavoGraphic::ReadImageInfo(TBytes stream) {
    ImageInfo = {};
    NotSupported = nullptr;
    Stream = TByteReader(stream);
    return ReadHeader();
}

void TPictavoGraphic::LoadFromStream(TBytes stream) {
    Clear();
    ColorManager = {};
    const TScopeExit finish([this] {
        EndStage();
        Stream = TByteReader(TBytes());
    });
    const bool accepted = ReadImageInfo(stream);
    if (NotSupported)
        RaiseNotSupported(NotSupported);
    if (!accepted)
        return RefuseHeader();
    if (ImageInfo.Width == 0 || ImageInfo.Height == 0)
        return;

    ProgressRect = {0, 0, static_cast<int>(ImageInfo.Width), 1};
    try {
        ReadImage();
    } catch (...) {
        Clear();
        throw;
    }
}

void TPictavoGraphic::Raise(const char* message) const {
    RaiseGraphicErrorFmt(message, FormatName);
}

void TPictavoGraphic::RaiseNotSupported(const char* subject) const {
    RaiseGraphicErrorFmt(SNotSupported, subject, FormatName);
}

void TPictavoGraphic::SetUpBitmap(TColorModel model, unsigned bitsPerSample, unsigned samplesPerPixel) {
    ColorManager.SourceOptions.ByteSwap16 = ImageInfo.Options.ioBigEndian;
    ColorManager.SetSourceColorModel(model);
    ColorManager.SetSourceSamplesPerPixel(samplesPerPixel);
    ColorManager.SetSourceBitsPerSample(bitsPerSample);
    if (model != cmUnknown && !ColorManager.HandlesSourceDepth())
        RaiseNotSupported(SColorDepth);

    const bool paletted = UsesPalette(model) && !IndexesBecomeColors(model, bitsPerSample);
    const bool fourSamples = model == cmRGBA || model == cmBGRA;
    ColorManager.SetTargetColorModel(paletted ? cmIndexed : fourSamples ? cmBGRA : cmBGR);
    ColorManager.SetTargetSamplesPerPixel(paletted ? 1 : fourSamples ? 4 : 3);
    ColorManager.SetTargetBitsPerSample(!paletted || bitsPerSample > 4 ? 8 : bitsPerSample > 1 ? 4 : 1);

    // The stored pixels may be wider than the bitmap's, and some readers unpack them all at once.
    CheckedSize(ImageInfo.BytesPerRow(), ImageInfo.Height);
    SetSize(ImageInfo.Width, ImageInfo.Height, ColorManager.PixelFormatFor());
    HasAlpha = fourSamples && ImageInfo.HasAlpha;
    if (model == cmGray || model == cmGrayAlpha)
        Palette = ColorManager.CreateGrayPalette(ImageInfo.Options.ioMinIsWhite);
}

void TPictavoGraphic::ApplyGamma(float fileGamma) {
    ColorManager.SetGamma(fileGamma, TColorManager::DefaultDisplayGamma);
    ColorManager.TargetOptions.UseGamma = true;
    ImageInfo.Options.ioGammaApplied = true;
}

void TPictavoGraphic::TransferRows(TRowOrder order, const TRowReader& readRow) {
    StartStage(STransfering);
    const int rows = Height();
    for (int row = 0; row < rows; ++row) {
        readRow(row, ScanLine(order == TRowOrder::TopDown ? row : rows - 1 - row));
        ReportRow(row, rows);
    }
}

void TPictavoGraphic::TransferInterleaved(TBytes rows, std::size_t stride) {
    TransferRows(TRowOrder::TopDown, [&](std::size_t row, TWritableBytes scanLine) {
        ColorManager.ConvertRow({PartOf(rows, row * stride, stride)}, scanLine, Width());
    });
}

void TPictavoGraphic::TransferPlanes(TRowOrder order, unsigned planeCount, const TPlaneReader& readPlane) {
    const auto planeSize = ImageInfo.BytesPerPlaneRow();
    const TZeroedBytes buffer(planeCount * planeSize);
    TransferRows(order, [&](std::size_t row, TWritableBytes scanLine) {
        TPlanes planes;
        for (unsigned plane = 0; plane < planeCount; ++plane) {
            const auto samples = buffer.Bytes().subspan(plane * planeSize, planeSize);
            std::ranges::fill(samples.subspan(readPlane(plane, row, samples)), 0);
            planes.at(plane) = samples;
        }
        ColorManager.ConvertRow(planes, scanLine, Width());
    });
}

void TPictavoGraphic::StartStage(std::string_view text) {
    EndStage();
    InStage = true;
    Progress({psStarting, 0, false, ProgressRect, text});
}

void TPictavoGraphic::EndStage() {
    if (std::exchange(InStage, false))
        Progress({psEnding, RedrawAfterStage ? 100 : 0, RedrawAfterStage, ProgressRect, {}});
}

void TPictavoGraphic::ReportProgress(std::uint64_t done, std::uint64_t total) const {
    const auto percent = std::min<std::uint64_t>((done * 100 + total / 2) / total, 100);
    Progress({psRunning, static_cast<int>(percent), true, ProgressRect, {}});
}

void TPictavoGraphic::ReportRow(std::uint64_t row, std::uint64_t rows) {
    ReportProgress(row, rows);
    ++ProgressRect.Top;
    ++ProgressRect.Bottom;
}

TBytes PartOf(TBytes bytes, std::uint64_t offset, std::uint64_t count) {
    const auto rest = bytes.subspan(std::min<std::uint64_t>(offset, bytes.size()));
    return rest.first(std::min<std::uint64_t>(count, rest.size()));
}

std::size_t CopyBytes(TBytes source, TWritableBytes target) {
    const auto count = std::min(source.size(), target.size());
    std::copy_n(source.begin(), count, target.begin());
    return count;
}

unsigned HeaderNumber(std::string_view digits) {
    const auto number = ParseInteger(digits);
    if (!number)
        throw EConvertError("'" + std::string(digits) + "' is not a valid integer value");
    return *number;
}
