// The first raster layer of a Paint Shop Pro file of version 3 or later.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TPSPGraphic : public TPictavoGraphic {
public:
    TPSPGraphic() : TPictavoGraphic("PSP") {}

private:
    struct TBlock {
        unsigned ID;
        TByteReader Body;
    };

    struct TPlane {
        TZeroedBytes Buffer;
        std::size_t Size = 0; // as much of the buffer as the channel filled
    };

    // By the type of their channel: composite, red, green, blue.
    using TLayerPlanes = std::array<TPlane, 4>;

    bool ReadHeader() override;
    void ReadImage() override;

    std::optional<TBlock> ReadBlock(TByteReader& blocks) const;
    void SkipChunkLength(TByteReader& block) const;
    TByteReader ReadChunk(TByteReader& block, std::size_t sizeInVersion3) const;

    void ReadPalette(TByteReader block);
    bool ReadLayerBank(TByteReader bank);
    bool ReadLayer(TByteReader layer);
    void RefusePartialLayer(TByteReader information) const;
    void ReadChannel(TByteReader channel, TLayerPlanes& planes) const;
    std::size_t ReadChannelData(TBytes data, TWritableBytes plane) const;
    std::size_t StrideOf(const TPlane& plane) const;
    void TransferLayer(const TLayerPlanes& planes, bool withMask);

    bool SawOtherLayer = false; // a vector layer, say, that is not shown
};
