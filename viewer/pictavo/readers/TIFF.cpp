#include "viewer/pictavo/readers/TIFF.h"

#include "viewer/pictavo/decoders/CCITT.h"
#include "viewer/pictavo/decoders/LZ77.h"
#include "viewer/pictavo/decoders/LZW.h"
#include "viewer/pictavo/decoders/RunLength.h"
#include "viewer/pictavo/decoders/TIFFJPEG.h"
#include "viewer/pictavo/decoders/Thunder.h"
#include "viewer/pictavo/readers/TIFFPredictor.h"

#include <algorithm>

namespace {

constexpr unsigned Magic = 42;
constexpr unsigned BigTIFFMagic = 43;

enum { WhiteIsZero, BlackIsZero, RGB, PaletteColor, Separated = 5, YCbCr, CIELab = 8 };
enum { UnspecifiedExtra, AssociatedAlpha, UnassociatedAlpha };
constexpr unsigned Unguessable = UINT16_MAX; // beyond every photometric value that means a model

// What a file means that does not say: the count of samples beside the extra ones tells gray from RGB.
unsigned GuessedPhotometric(unsigned samples, std::size_t extras) {
    if (samples == extras + 1)
        return WhiteIsZero;
    return samples == 3 || samples == 4 ? unsigned{RGB} : Unguessable;
}

TColorModel ColorModelOf(unsigned photometric, unsigned samples) {
    switch (photometric) {
    case WhiteIsZero:
    case BlackIsZero:
        return cmGray;
    case RGB:
        return samples < 4 ? cmRGB : cmRGBA;
    case PaletteColor:
        return cmIndexed;
    case Separated:
        return cmCMYK;
    case YCbCr:
        return cmYCbCr;
    case CIELab:
        return cmCIELab;
    default:
        return cmUnknown;
    }
}

TImageCompression CompressionOf(unsigned value) {
    static constexpr std::pair<unsigned, TImageCompression> schemes[] = {
        {1, icNone},          {2, icCCITTMH},
        {3, icCCITTFax3},     {4, icCCITTFax4},
        {5, icLZW},           {6, icOldJPEG},
        {7, icJPEG},          {8, icLZ77},
        {32766, icNeXT},      {32771, icCCITTMHWordAligned},
        {32773, icPackBits},  {32809, icThunderScan},
        {32895, icIT8CTPAD},  {32896, icIT8LW},
        {32897, icIT8MP},     {32898, icIT8BL},
        {32908, icPixarFilm}, {32909, icPixarLog},
        {32946, icLZ77},      {32947, icDCS},
        {34661, icJBIG},
    };
    for (const auto& [number, scheme] : schemes)
        if (number == value)
            return scheme;
    return icUnknown;
}

bool IsFax(TImageCompression scheme) {
    return scheme == icCCITTFax3 || scheme == icCCITTMH || scheme == icCCITTMHWordAligned;
}

TByteArray WithBitsReversed(TBytes bytes) {
    TByteArray reversed(bytes.size());
    std::ranges::transform(bytes, reversed.begin(), [](std::uint8_t byte) -> std::uint8_t {
        byte = byte >> 4 | byte << 4;
        byte = (byte & 0xCC) >> 2 | (byte & 0x33) << 2;
        return (byte & 0xAA) >> 1 | (byte & 0x55) << 1;
    });
    return reversed;
}

// A bitmap's colours are not multiplied by their alpha.
void DivideByAlpha(TWritableBytes scanLine) {
    for (std::size_t pixel = 0; pixel < scanLine.size(); pixel += 4)
        if (const unsigned alpha = scanLine[pixel + 3]; alpha > 0)
            for (auto& sample : scanLine.subspan(pixel, 3))
                sample = std::min((sample * 255 + alpha / 2) / alpha, 255U);
}

} // namespace

bool TTIFFGraphic::ReadHeader() {
    ImageInfo.Options.ioBigEndian = Stream.Text(2) == "MM";
    Stream.Order = ImageInfo.Options.ioBigEndian ? std::endian::big : std::endian::little;
    ImageInfo.Version = Stream.U16();
    ImageInfo.IFDOffset = Stream.U32();
    if (ImageInfo.Version == BigTIFFMagic)
        NotSupported = SBigTIFF;
    if (ImageInfo.Version != Magic)
        return false;

    IFD = TIFD(Stream, ImageInfo.IFDOffset);
    ImageInfo.Width = GetTagValue(TTag::ImageWidth, 0);
    ImageInfo.Height = GetTagValue(TTag::ImageLength, 0);
    if (ImageInfo.Width == 0 || ImageInfo.Height == 0)
        return false;
    ReadColorTags();
    ReadLayoutTags();

    constexpr unsigned inch = 2;
    constexpr unsigned centimetre = 3;
    const float perInch = GetTagValue(TTag::ResolutionUnit, inch) == centimetre ? 2.54F : 1;
    ImageInfo.XResolution = IFD.GetTagFloat(TTag::XResolution, 0) * perInch;
    ImageInfo.YResolution = IFD.GetTagFloat(TTag::YResolution, 0) * perInch;
    return true;
}

void TTIFFGraphic::ReadColorTags() {
    ImageInfo.SamplesPerPixel = GetTagValue(TTag::SamplesPerPixel, 1);
    ImageInfo.BitsPerSample = GetTagValue(TTag::BitsPerSample, 1);
    const auto extras = GetTagCardinals(TTag::ExtraSamples);
    ImageInfo.HasAlpha = !extras.empty() && std::ranges::max(extras) <= UnassociatedAlpha;

    const auto declared = GetTagCardinals(TTag::PhotometricInterpretation);
    const auto photometric =
        declared.empty() ? GuessedPhotometric(ImageInfo.SamplesPerPixel, extras.size()) : declared[0];
    ImageInfo.ColorModel = ColorModelOf(photometric, ImageInfo.SamplesPerPixel);
    ImageInfo.Options.ioMinIsWhite = photometric == WhiteIsZero;
    if (photometric == YCbCr) {
        ImageInfo.YCbCrSubsampling = GetTagBytes(TTag::YCbCrSubSampling);
        ImageInfo.YCbCrSubsampling.resize(2, 2);
    }
}

void TTIFFGraphic::ReadLayoutTags() {
    ImageInfo.RowsPerStrip = GetTagCardinals(TTag::RowsPerStrip);
    if (ImageInfo.RowsPerStrip.empty() || ImageInfo.RowsPerStrip[0] == 0 ||
        ImageInfo.RowsPerStrip[0] == UINT32_MAX)
        ImageInfo.RowsPerStrip = {ImageInfo.Height};
    ImageInfo.TileWidth = GetTagValue(TTag::TileWidth, 0);
    ImageInfo.TileLength = GetTagValue(TTag::TileLength, 0);
    ImageInfo.Options.ioTiled = ImageInfo.TileWidth > 0 && ImageInfo.TileLength > 0;
    if (ImageInfo.Options.ioTiled)
        NotSupported = STiles;
    ImageInfo.Options.ioReversedBitOrder = GetTagValue(TTag::FillOrder, 1) == 2;
    ImageInfo.PlanarConfiguration = GetTagValue(TTag::PlanarConfiguration, 0);
    constexpr unsigned uncompressed = 1; // what a file means that does not say
    ImageInfo.Compression = CompressionOf(GetTagValue(TTag::Compression, uncompressed));
    ImageInfo.Predictor = GetTagValue(TTag::Predictor, 0);
}

void TTIFFGraphic::ReadImage() {
    StartStage(SPreparing);
    const auto decoder = CreateDecoder();
    RefuseOtherSamples();
    RefuseOtherCodings();
    SetUpColors();
    ReadStrips(decoder.get());
}

// Null for strips that are not compressed.
std::unique_ptr<TDecoder> TTIFFGraphic::CreateDecoder() {
    switch (ImageInfo.Compression) {
    case icNone:
        return nullptr;
    case icPackBits:
        return std::make_unique<TPackbitsRLEDecoder>();
    case icLZW:
        return std::make_unique<TTIFFLZWDecoder>();
    case icCCITTFax3:
        return std::make_unique<TCCITTFax3Decoder>(ImageInfo.Width);
    case icCCITTMH:
    case icCCITTMHWordAligned:
        return std::make_unique<TCCITTMHDecoder>(ImageInfo.Width, ImageInfo.Compression != icCCITTMH);
    case icLZ77: {
        auto decoder = std::make_unique<TLZ77Decoder>(Z_PARTIAL_FLUSH, true);
        decoder->SkipChecksum();
        return decoder;
    }
    case icJPEG:
        ImageInfo.JPEGTables = GetTagBytes(TTag::JPEGTables);
        return std::make_unique<TTIFFJPEGDecoder>(ImageInfo);
    case icThunderScan:
        return std::make_unique<TThunderDecoder>(ImageInfo.Width);
    default:
        RaiseNotSupported(SCompressionScheme);
    }
}

// What these two refuse would show as noise.
void TTIFFGraphic::RefuseOtherSamples() const {
    if (ImageInfo.ColorModel == cmUnknown && GetTagCardinals(TTag::PhotometricInterpretation).empty())
        RaiseGraphicError(SInvalidSampleCount); // the count of samples fits no model
    // Some writers list more values than there are samples; those beyond them mean nothing.
    const auto ofSamples = [this](TTag tag) {
        auto values = GetTagCardinals(tag);
        values.resize(std::min<std::size_t>(values.size(), ImageInfo.SamplesPerPixel));
        return values;
    };
    const auto isUnsigned = [](unsigned format) { return format == 1 || format == 4; }; // 4 is "undefined"
    if (!std::ranges::all_of(ofSamples(TTag::SampleFormat), isUnsigned))
        RaiseNotSupported(SSampleFormat);

    const auto isUsable = [first = ImageInfo.BitsPerSample](unsigned depth) {
        return depth == first && std::has_single_bit(depth) && depth <= 16;
    };
    if (!std::ranges::all_of(ofSamples(TTag::BitsPerSample), isUsable))
        RaiseNotSupported(SColorDepth);

    if (ImageInfo.PlanarConfiguration == 2 && ImageInfo.SamplesPerPixel > 1)
        RaiseNotSupported(SSeparatePlanes);
}

void TTIFFGraphic::RefuseOtherCodings() const {
    const auto scheme = ImageInfo.Compression;
    // Rows coded in two dimensions, or in the uncompressed mode, would be read as noise by the decoder.
    constexpr unsigned twoDimensional = 1;
    constexpr unsigned uncompressedMode = 2;
    if (scheme == icCCITTFax3 && GetTagValue(TTag::T4Options, 0) & (twoDimensional | uncompressedMode))
        RaiseNotSupported(SCompressionScheme);
    if ((IsFax(scheme) && ImageInfo.BitsPerPixel() != 1) ||
        (scheme == icThunderScan && ImageInfo.BitsPerPixel() != 4))
        RaiseNotSupported(SColorDepth);
    if (UsesPredictor() && (ImageInfo.Predictor != 2 || ImageInfo.BitsPerSample < 8))
        RaiseNotSupported(SPredictor);
}

// Only the schemes that pack plain bytes have one.
bool TTIFFGraphic::UsesPredictor() const {
    const auto scheme = ImageInfo.Compression;
    return ImageInfo.Predictor > 1 && (scheme == icLZW || scheme == icLZ77 || scheme == icPackBits);
}

void TTIFFGraphic::SetUpColors() {
    PremultipliedAlpha = false;
    if (ImageInfo.Compression == icJPEG)
        return SetUpBitmap(cmBGR, ImageInfo.BitsPerSample, 3);

    ColorManager.SourceOptions.LabLightness255 = true;
    SetUpBitmap();
    if (ImageInfo.ColorModel == cmIndexed)
        ReadColorMap();
    if (ImageInfo.ColorModel == cmYCbCr) {
        const auto& subsampling = ImageInfo.YCbCrSubsampling;
        const auto lumaCoefficients = IFD.GetTagFloats(TTag::YCbCrCoefficients, {0.299F, 0.587F, 0.114F});
        ColorManager.SetYCbCrParameters(lumaCoefficients, subsampling[0], subsampling[1]);
        if (subsampling != TByteArray{1, 1})
            RaiseNotSupported(SSubsampling);
    }

    // A fourth sample that is not declared to be alpha may be anything, and must not hide the picture.
    const auto extra = GetTagValue(TTag::ExtraSamples, UnspecifiedExtra);
    HasAlpha &= extra != UnspecifiedExtra;
    PremultipliedAlpha = HasAlpha && extra == AssociatedAlpha;
}

void TTIFFGraphic::ReadColorMap() {
    const auto values = GetTagCardinals(TTag::ColorMap, 16);
    const auto count = values.size() / 3;
    if (count == 0)
        return; // the indexes keep the colours of a bitmap without a palette
    // Some writers store colours of 8 bits, which a map so dark in 16 bits stands for.
    const unsigned scale = std::ranges::max(values) <= UINT8_MAX ? 257 : 1;
    // In the byte order in which the colour manager reads the file's 16-bit values.
    const bool highFirst = ColorManager.SourceOptions.ByteSwap16;
    TByteArray map;
    map.reserve(2 * values.size());
    for (const auto value : values) {
        const auto wide = value * scale;
        map.insert(map.end(), {static_cast<std::uint8_t>(highFirst ? wide >> 8 : wide),
                               static_cast<std::uint8_t>(highFirst ? wide : wide >> 8)});
    }
    const TBytes bytes = map;
    const TPlanes planes{bytes, bytes.subspan(2 * count), bytes.subspan(4 * count)};
    if (IndexesBecomeColors(ImageInfo.ColorModel, ImageInfo.BitsPerSample))
        ColorManager.SetColorMap(planes, TColorMapLayout::cmlPlanar16, count);
    else
        Palette = ColorManager.CreateColorPalette(planes, TColorMapLayout::cmlPlanar16, count);
}

// Each value by its type, as a whole number of at most so many bits: a tag that holds others does not say
// what the file means.
TCardinalArray TTIFFGraphic::GetTagCardinals(TTag tag, unsigned bits) const {
    auto values = IFD.Cardinals(tag, bits);
    if (!values)
        Raise(SInvalidImage);
    return std::move(*values);
}

TByteArray TTIFFGraphic::GetTagBytes(TTag tag) const {
    const auto values = GetTagCardinals(tag, 8);
    return {values.begin(), values.end()};
}

std::uint32_t TTIFFGraphic::GetTagValue(TTag tag, std::uint32_t fallback) const {
    const auto values = GetTagCardinals(tag);
    return values.empty() ? fallback : values.front();
}

// What the file holds of each strip, which is less than promised when the file ends early. An uncompressed
// strip is as long as its rows need, whatever its count says.
std::vector<TBytes> TTIFFGraphic::FindStrips() const {
    auto offsets = GetTagCardinals(TTag::StripOffsets);
    offsets.resize(std::min<std::size_t>(offsets.size(), ImageInfo.Height));
    const bool compressed = ImageInfo.Compression != icNone;
    const auto byteCounts = compressed ? GetTagCardinals(TTag::StripByteCounts) : TCardinalArray();
    if (compressed && byteCounts.size() < offsets.size())
        Raise(SInvalidImage);

    std::vector<TBytes> strips;
    std::uint64_t total = 0;
    for (std::size_t strip = 0; strip < offsets.size(); ++strip) {
        strips.push_back(PartOf(Stream.Whole(), offsets[strip], compressed ? byteCounts[strip] : SIZE_MAX));
        total += strips.back().size();
    }
    // Strips may share their data, but a file that has us read it over and over only wants to keep us busy.
    if (compressed && total > Stream.Size() + ImageInfo.BytesPerRow() * ImageInfo.Height)
        Raise(SInvalidImage);
    return strips;
}

void TTIFFGraphic::ReadStrips(TDecoder* decoder) {
    const auto strips = FindStrips();
    const auto rowSize = ImageInfo.BytesPerRow();
    const auto& rowsPerStrip = ImageInfo.RowsPerStrip; // its last value holds for all further strips
    const auto mostRows = std::min(std::ranges::max(rowsPerStrip), ImageInfo.Height);
    const TZeroedBytes buffer(CheckedSize(rowSize, mostRows));

    StartStage(STransfering);
    for (std::size_t strip = 0; strip < strips.size() && ImageInfo.CurrentRow < ImageInfo.Height; ++strip) {
        const auto rowCount = std::min(rowsPerStrip[std::min(strip, rowsPerStrip.size() - 1)],
                                       ImageInfo.Height - ImageInfo.CurrentRow);
        const auto rows = buffer.Bytes().first(rowCount * rowSize);
        TransferStrip(rows.first(Unpack(decoder, strips[strip], rows)));
        ImageInfo.CurrentRow += rowCount;
    }
}

// Says how many bytes of the rows it filled.
std::size_t TTIFFGraphic::Unpack(TDecoder* decoder, TBytes strip, TWritableBytes rows) const {
    if (!decoder)
        strip = PartOf(strip, 0, rows.size());
    TByteArray reversed;
    if (ImageInfo.Options.ioReversedBitOrder && ImageInfo.Compression != icJPEG) // JPEG knows only one order
        strip = reversed = WithBitsReversed(strip);
    if (ImageInfo.Compression == icLZW && TTIFFLZWDecoder::IsOldStyle(strip))
        RaiseNotSupported(SCompressionScheme);
    return decoder ? decoder->Decode(strip, rows).Written : CopyBytes(strip, rows);
}

void TTIFFGraphic::TransferStrip(TWritableBytes rows) {
    for (auto row = ImageInfo.CurrentRow; !rows.empty(); ++row) {
        const auto samples = rows.first(std::min(rows.size(), ImageInfo.BytesPerRow()));
        rows = rows.subspan(samples.size());
        if (UsesPredictor())
            UndoPredictor(samples, ImageInfo);
        const auto scanLine = ScanLine(static_cast<int>(row));
        ColorManager.ConvertRow({samples}, scanLine, ImageInfo.Width);
        if (PremultipliedAlpha)
            DivideByAlpha(scanLine);
        ReportRow(row + 1, ImageInfo.Height);
    }
}
