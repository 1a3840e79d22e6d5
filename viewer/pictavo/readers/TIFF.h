// The first image of a TIFF file, when it is stored in strips of interleaved samples.
#pragma once

#include "viewer/pictavo/PictavoGraphic.h"
#include "viewer/pictavo/decoders/Decoder.h"
#include "viewer/pictavo/readers/TIFFDirectory.h"

class TTIFFGraphic : public TPictavoGraphic {
public:
    TTIFFGraphic() : TPictavoGraphic("TIF/TIFF") {}

protected:
    bool ReadHeader() override;

private:
    void ReadImage() override;

    void ReadColorTags();
    void ReadLayoutTags();

    std::unique_ptr<TDecoder> CreateDecoder();
    void RefuseOtherSamples() const;
    void RefuseOtherCodings() const;
    bool UsesPredictor() const;
    void SetUpColors();
    void ReadColorMap();
    TCardinalArray Cardinals(TTag tag, unsigned bits = 32) const;
    TByteArray Bytes(TTag tag) const;

    std::vector<TBytes> FindStrips() const;
    void ReadStrips(TDecoder* decoder);
    std::size_t Unpack(TDecoder* decoder, TBytes strip, TWritableBytes rows) const;
    void TransferStrip(TWritableBytes rows);

    TIFD IFD;
    bool PremultipliedAlpha = false;
};
