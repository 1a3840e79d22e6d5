// What the image library says to the user, and the ways to raise it.
#pragma once

#include "platform/Exceptions.h"
#include "platform/Text.h"

// The stages of a load.
inline constexpr char SPreparing[] = "Preparing...";
inline constexpr char SLoadingData[] = "Loading data...";
inline constexpr char SUpsampling[] = "Upsampling...";
inline constexpr char STransfering[] = "Transfering...";

// The registry and the readers. The last "%s" is the format's name.
inline constexpr char SRegisteredTwice[] = "Attempt to register %s twice.";
inline constexpr char SInvalidImage[] = "Cannot load image. Invalid or unexpected %s image format.";
inline constexpr char SNotSupported[] = "Cannot load image. %s not supported for %s files.";
inline constexpr char SInvalidColorFormat[] = "Invalid color format in %s file.";
inline constexpr char SStreamReadError[] = "Stream read error in %s file.";
inline constexpr char SInvalidCRC[] = "Cannot load image. CRC error found in %s file.";
inline constexpr char SCompressionError[] = "Cannot load image. Compression error found in %s file.";
inline constexpr char SExtraCompressedData[] = "Cannot load image. Extra compressed data found in %s file.";
inline constexpr char SInvalidPalette[] = "Cannot load image. Palette in %s file is invalid.";
inline constexpr char SUnknownCriticalChunk[] =
    "Cannot load PNG image. Unexpected but critical chunk detected.";

// What SNotSupported can be about.
inline constexpr char SCompressionScheme[] = "The compression scheme is";
inline constexpr char SColorDepth[] = "The color depth is";
inline constexpr char SColorScheme[] = "The color scheme is";
inline constexpr char SSampleFormat[] = "The sample format is";
inline constexpr char SSeparatePlanes[] = "Separate color planes are";
inline constexpr char SInterleaving[] = "Row interleaving is";
inline constexpr char SPartialLayer[] = "A layer of another size than the image is";
inline constexpr char SPredictor[] = "The predictor is";
inline constexpr char SSubsampling[] = "Subsampling is";
inline constexpr char STiles[] = "Tiled images are";
inline constexpr char SBigTIFF[] = "The BigTIFF layout is";
inline constexpr char SNoTIFFPreview[] = "Files without a TIFF preview are";
inline constexpr char SLargeDocument[] = "Large documents are";
inline constexpr char SOtherLayers[] = "Layers other than raster layers are";
inline constexpr char SArbitraryMap[] = "Portable arbitrary maps are";

// The colour manager.
inline constexpr char SInvalidSampleDepth[] =
    "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.";
inline constexpr char SInvalidSampleCount[] =
    "Sample count per pixel does not correspond to the given color scheme.";
inline constexpr char SInvalidSubsampling[] = "Subsampling value is invalid. Allowed are 1, 2 and 4.";
inline constexpr char SVerticalSubsampling[] =
    "Vertical subsampling value must be <= horizontal subsampling value.";
inline constexpr char SIndexedMismatch[] =
    "Conversion between indexed and non-indexed pixel formats is not supported.";
inline constexpr char SNoConversion[] = "Color conversion failed. Could not find a proper method.";

// The decoders.
inline constexpr char SLZ77Error[] = "LZ77 decompression error.";
inline constexpr char SJPEGError[] = "JPEG error #%d";
inline constexpr char SJPEGEndOfInput[] = "JPEG decompression error. Unexpected end of input.";
inline constexpr char SJPEGBogusTables[] = "Bogus JPEG tables field.";
inline constexpr char SJPEGStripSize[] = "Improper JPEG strip/tile size.";
inline constexpr char SJPEGComponentCount[] = "Improper JPEG component count.";
inline constexpr char SJPEGDataPrecision[] = "Improper JPEG data precision.";
inline constexpr char SJPEGSamplingFactors[] = "Improper JPEG sampling factors.";
inline constexpr char SJPEGFractionalLine[] = "Fractional JPEG scanline unsupported.";
inline constexpr char SWarning[] = "Warning";

[[noreturn]] inline void RaiseGraphicError(const std::string& message) {
    throw EInvalidGraphic(message);
}

template <typename... Arguments>
[[noreturn]] void RaiseGraphicErrorFmt(const char* message, Arguments... arguments) {
    RaiseGraphicError(Format(message, arguments...));
}
