// The base of the readers. It holds what they share: the course of a load, the progress stages, setting up
// the bitmap and the row loops. A reader adds ReadHeader and ReadImage.
#pragma once

#include "viewer/pictavo/ColorManager.h"
#include "viewer/pictavo/GraphicStrings.h"

class TPictavoGraphic : public TBitmap {
public:
    // Fills ImageInfo from the header alone. False when the stream is not of the reader's format.
    bool ReadImageInfo(TBytes stream);
    // A failure leaves the bitmap empty.
    void LoadFromStream(TBytes stream) final;
    // As the messages name it.
    const char* GetFormatName() const { return FormatName; }

    TImageProperties ImageInfo;

protected:
    enum class TRowOrder { TopDown, BottomUp };

    // Both get the number of a row as the file counts it. A plane reader returns the bytes that it wrote.
    using TRowReader = std::function<void(std::size_t row, TWritableBytes scanLine)>;
    using TPlaneReader = std::function<std::size_t(unsigned plane, std::size_t row, TWritableBytes samples)>;

    explicit TPictavoGraphic(const char* formatName) : FormatName(formatName) {}

    // Sets NotSupported for a file of the format that the reader does not show.
    virtual bool ReadHeader() = 0;
    // Goes on where ReadHeader left the stream. Not called for an image without pixels.
    virtual void ReadImage() = 0;
    // A reader that is to end with an empty bitmap instead overrides this to do nothing.
    virtual void RefuseHeader() const { Raise(SInvalidImage); }

    // For the messages that take the format's name.
    [[noreturn]] void Raise(const char* message) const;
    [[noreturn]] void RaiseNotSupported(const char* subject) const;

    // Sets the colour manager up for rows of this kind, and makes a blank bitmap that suits them, with the
    // palette of a gray image; indexes too wide for a palette make one of true colour. Refuses depths that
    // nothing converts, and too many pixels.
    void SetUpBitmap(TColorModel model, unsigned bitsPerSample, unsigned samplesPerPixel);
    void SetUpBitmap() {
        SetUpBitmap(ImageInfo.ColorModel, ImageInfo.BitsPerSample, ImageInfo.SamplesPerPixel);
    }
    void ApplyGamma(float fileGamma);

    // Each runs as the stage "Transfering...". Pixels that the data falls short of stay blank.
    void TransferRows(TRowOrder order, const TRowReader& readRow);
    void TransferInterleaved(TBytes rows, std::size_t stride);
    void TransferPlanes(TRowOrder order, unsigned planeCount, const TPlaneReader& readPlane);

    // A stage lasts until the next one starts or the load is over.
    void StartStage(std::string_view text);
    void EndStage();
    void ReportProgress(std::uint64_t done, std::uint64_t total) const;
    // Also moves ProgressRect down.
    void ReportRow(std::uint64_t row, std::uint64_t rows);

    TByteReader Stream{TBytes()};       // valid during a load; the file's offsets count from its start
    const char* NotSupported = nullptr; // what of the file is not supported, for SNotSupported
    TColorManager ColorManager;
    TProgressRect ProgressRect;
    bool RedrawAfterStage = false; // a stage ends with 100 percent and a redraw

private:
    const char* FormatName;
    bool InStage = false;
};

// As much of the range as the bytes hold, for the formats that put up with a file that ends early.
TBytes PartOf(TBytes bytes, std::uint64_t offset, std::uint64_t count);
// Copies as much as fits and says how much that was.
std::size_t CopyBytes(TBytes source, TWritableBytes target);
// A number written in a header; anything else raises EConvertError.
unsigned HeaderNumber(std::string_view digits);
