#include "viewer/pictavo/readers/SGI.h"

#include "viewer/pictavo/decoders/RunLength.h"

namespace {

constexpr unsigned Magic = 474;
constexpr std::size_t HeaderSize = 512;

} // namespace

bool TSGIGraphic::ReadHeader() {
    Stream.Order = std::endian::big;
    TByteReader header(Stream.Bytes(HeaderSize), Stream.Order);
    if (header.U16() != Magic)
        return false;
    ImageInfo.Options.ioBigEndian = true;
    ImageInfo.Compression = header.U8() == 1 ? icRLE : icNone;
    ImageInfo.BitsPerSample = 8 * header.U8();
    header.Skip(2); // the number of dimensions
    ImageInfo.Width = header.U16();
    ImageInfo.Height = header.U16();
    const auto channels = ImageInfo.SamplesPerPixel = header.U16();
    ImageInfo.ColorModel = channels == 3 ? cmRGB : channels == 4 ? cmRGBA : cmIndexed;
    header.Seek(104);
    ColorMapMode = header.U32();
    return true;
}

void TSGIGraphic::ReadImage() {
    StartStage(SPreparing);
    // Modes 1 to 3 hold packed colours, indexes into a screen's palette, or such a palette.
    if (ColorMapMode >= 1 && ColorMapMode <= 3)
        RaiseNotSupported(SColorScheme);
    ColorManager.SetSourceSamplesPerPixel(ImageInfo.SamplesPerPixel); // refuses none, and more than four
    const bool packed = ImageInfo.Compression == icRLE;
    const auto rowStarts = packed ? ReadRowTable() : TCardinalArray();
    const auto rowLengths = packed ? ReadRowTable() : TCardinalArray();
    RefuseRowsOutsideTheFile(rowStarts, rowLengths);

    const auto model = ImageInfo.ColorModel == cmIndexed ? cmGray : ImageInfo.ColorModel;
    const auto shown = SamplesNeeded(model);
    SetUpBitmap(model, ImageInfo.BitsPerSample, shown);
    TSGIRLEDecoder decoder(ImageInfo.BitsPerSample);
    TransferPlanes(
        TRowOrder::BottomUp, shown, [&](unsigned channel, std::size_t row, TWritableBytes samples) {
            const auto index = channel * ImageInfo.Height + row;
            if (!packed)
                return CopyBytes(Stream.Whole().subspan(HeaderSize + index * samples.size(), samples.size()),
                                 samples);
            const auto decoded =
                decoder.Decode(Stream.Whole().subspan(rowStarts[index], rowLengths[index]), samples);
            if (decoded.Damaged)
                Raise(SCompressionError);
            return decoded.Written;
        });
}

// Rows that the file does not hold are damage, not blank rows: a picture all but blank would hide it.
void TSGIGraphic::RefuseRowsOutsideTheFile(const TCardinalArray& rowStarts,
                                           const TCardinalArray& rowLengths) const {
    const auto fileSize = Stream.Size();
    if (ImageInfo.Compression != icRLE) {
        const auto& info = ImageInfo;
        if (!CheckedProduct({info.BytesPerPlaneRow(), info.Height, info.SamplesPerPixel},
                            fileSize - HeaderSize))
            Raise(SInvalidImage);
        return;
    }
    for (std::size_t index = 0; index < rowStarts.size(); ++index)
        if (rowStarts[index] > fileSize || rowLengths[index] > fileSize - rowStarts[index])
            Raise(SInvalidImage);
}

// A number for each row of each channel.
TCardinalArray TSGIGraphic::ReadRowTable() {
    TCardinalArray table;
    while (table.size() < ImageInfo.Height * ImageInfo.SamplesPerPixel)
        table.push_back(Stream.U32());
    return table;
}
