// One image file directory of a TIFF file, and its tags' values in whichever type they were written.
#pragma once

#include "platform/ByteReader.h"
#include "viewer/pictavo/ImageProperties.h"

enum class TTag : std::uint16_t {
    ImageWidth = 256,
    ImageLength = 257,
    BitsPerSample = 258,
    Compression = 259,
    PhotometricInterpretation = 262,
    FillOrder = 266,
    StripOffsets = 273,
    SamplesPerPixel = 277,
    RowsPerStrip = 278,
    StripByteCounts = 279,
    XResolution = 282,
    YResolution = 283,
    PlanarConfiguration = 284,
    T4Options = 292,
    ResolutionUnit = 296,
    Predictor = 317,
    ColorMap = 320,
    TileWidth = 322,
    TileLength = 323,
    ExtraSamples = 338,
    SampleFormat = 339,
    JPEGTables = 347,
    YCbCrCoefficients = 529,
    YCbCrSubSampling = 530,
};

// Values that lie outside the file raise EReadError, but only when they are asked for.
class TIFD {
public:
    TIFD() = default;
    // The file must outlive the directory. Entries of an unknown type or without values are left out.
    TIFD(const TByteReader& file, std::uint32_t offset);

    // All values, none when the tag is missing; nothing when one of them is not a whole number from 0 to the
    // largest of so many bits. Bytes of no stated meaning count only where bytes are asked for.
    std::optional<TCardinalArray> Cardinals(TTag tag, unsigned bits) const;
    // The first value; the fallback when the tag is missing or its type is no number.
    float GetTagFloat(TTag tag, float fallback) const;
    // As many as there are in the fallback, which stands in for all when one is no number.
    TFloatArray GetTagFloats(TTag tag, const TFloatArray& fallback) const;

private:
    struct TIFDEntry {
        TTag Tag;
        std::uint16_t DataType;
        std::uint32_t Count;
        std::size_t Offset; // of the values, also when they lie in the entry itself
    };

    const TIFDEntry* FindTag(TTag tag) const;
    TByteReader ValuesOf(const TIFDEntry& entry) const;

    TByteReader File{TBytes()};
    std::vector<TIFDEntry> Entries; // sorted by tag
};
