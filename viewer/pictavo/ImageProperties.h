// What a file's header says about its image, in the same terms for every format.
#pragma once

#include <cstdint>
#include <vector>

enum TColorModel : std::uint8_t {
    cmUnknown,
    cmIndexed,
    cmGray,
    cmGrayAlpha,
    cmRGB,
    cmRGBA,
    cmBGR,
    cmBGRA,
    cmCMY,
    cmCMYK,
    cmCIELab,
    cmYCbCr,
    cmPhotoYCC
};

enum TImageCompression : std::uint8_t {
    icUnknown,
    icNone,
    icRLE,
    icPackBits,
    icLZW,
    icCCITTFax3,
    icCCITTMH,
    icCCITTFax4,
    icCCITTMHWordAligned,
    icLZ77,
    icJPEG,
    icOldJPEG,
    icThunderScan,
    icNeXT,
    icIT8CTPAD,
    icIT8LW,
    icIT8MP,
    icIT8BL,
    icPixarFilm,
    icPixarLog,
    icDCS,
    icJBIG,
    icPCDHuffman
};

struct TImageOptions {
    bool ioTiled = false;
    bool ioBigEndian = false;
    bool ioMinIsWhite = false;
    bool ioReversedBitOrder = false;
    bool ioGammaApplied = false;
};

using TByteArray = std::vector<std::uint8_t>;
using TCardinalArray = std::vector<std::uint32_t>;
using TFloatArray = std::vector<float>;

struct TImageProperties {
    std::uint32_t Version = 0;
    TImageOptions Options;
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    TColorModel ColorModel = cmUnknown;
    std::uint32_t BitsPerSample = 0;
    std::uint32_t SamplesPerPixel = 0;
    TImageCompression Compression = icUnknown;
    float Gamma = 1;
    float XResolution = 0; // dots per inch
    float YResolution = 0;
    bool Interlaced = false;
    bool HasAlpha = false;

    // TIFF
    std::uint32_t IFDOffset = 0;
    std::uint32_t PlanarConfiguration = 0;
    std::uint32_t CurrentRow = 0; // the first row of the strip being decoded
    std::uint32_t TileWidth = 0;
    std::uint32_t TileLength = 0;
    TCardinalArray RowsPerStrip;
    TByteArray YCbCrSubsampling; // horizontal, vertical
    TByteArray JPEGTables;
    std::uint32_t Predictor = 0;

    bool PCDOverview = false;
    std::uint8_t PCDRotation = 0; // quarter turns counter-clockwise
    std::uint16_t PCDImageCount = 0;
    bool GIFLocalColorTable = false;
    bool RLABottomUp = false;
    std::uint16_t PSDChannels = 0;
    std::uint8_t PNGFilterMethod = 0;

    std::uint32_t BitsPerPixel() const { return BitsPerSample * SamplesPerPixel; }
    std::size_t BytesPerRow() const { return (std::size_t{Width} * BitsPerPixel() + 7) / 8; }
    // Of a row that holds only one of the samples.
    std::size_t BytesPerPlaneRow() const { return (std::size_t{Width} * BitsPerSample + 7) / 8; }
};
