// Portable network graphics: every colour type and depth, plain or interlaced.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

#include <optional>

class TLZ77Decoder;

class TPNGGraphic : public TPictavoGraphic {
public:
    TPNGGraphic() : TPictavoGraphic("PNG") {}

private:
    struct TChunkHeader {
        std::uint32_t Length = 0;
        std::string_view Type;
    };

    // These say what they mean only once the pixel format is set up, so they wait for the image data.
    struct TColorChunks {
        TBytes Palette;
        TBytes Background;
        TBytes Transparency;
    };

    struct TPass;

    bool ReadHeader() override;
    void ReadImage() override;

    void ReadChunkHeader();
    bool IsChunk(std::string_view type) const;
    TBytes ReadChunkData();
    void SkipChunk();
    void SkipAncillaryChunk();

    void SetupPNGPixelFormat(TBytes palette);
    std::optional<TRGB> ColorOf(TBytes chunk);
    void ReadBackground(TBytes chunk);
    void ReadTransparency(TBytes chunk);

    void ReadImageData(const TColorChunks& colors);
    bool ReadPass(TLZ77Decoder& decoder, const TPass& pass);
    std::size_t InflateRow(TLZ77Decoder& decoder, TWritableBytes row);

    TChunkHeader CurrentChunk; // the stream stands at its data
    TBytes UnreadIDAT;
    bool Adam7 = false;
};
