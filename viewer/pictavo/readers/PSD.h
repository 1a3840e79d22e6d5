// The merged image of a Photoshop file. Its layers are skipped.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"

class TPSDGraphic : public TPictavoGraphic {
public:
    TPSDGraphic() : TPictavoGraphic("PSD or PDD") {}

private:
    // Of one channel; it gives its rows in turn.
    struct TChannel {
        TByteReader ByteCounts; // of the rows, when they are packed
        TByteReader Data;
    };

    bool ReadHeader() override;
    void ReadImage() override;

    std::vector<TChannel> FindChannels(unsigned count);
    std::size_t ReadRow(TChannel& channel, TWritableBytes samples) const;

    TBytes ColorModeData;
};
