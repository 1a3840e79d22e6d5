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
    // They refuse a tag whose values are not whole numbers of the width asked for.
    TCardinalArray GetTagCardinals(TTag tag, unsigned bits = 32) const;
    TByteArray GetTagBytes(TTag tag) const;
    std::uint32_t GetTagValue(TTag tag, std::uint32_t fallback) const; // the first

    std::vector<TBytes> FindStrips() const;
    void ReadStrips(TDecoder* decoder);
    std::size_t Unpack(TDecoder* decoder, TBytes strip, TWritableBytes rows) const;
    void TransferStrip(TWritableBytes rows);

    TIFD IFD;
    bool PremultipliedAlpha = false;
};
