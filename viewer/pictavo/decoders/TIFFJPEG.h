// The JPEG strips of a TIFF file, through libjpeg. Writes rows of blue, green, red.
#pragma once

#include "viewer/pictavo/ImageProperties.h"
#include "viewer/pictavo/decoders/Decoder.h"

class TTIFFJPEGDecoder : public TDecoder {
public:
    // The properties are the reader's, and must outlive the decoder: they tell it the strip to expect.
    explicit TTIFFJPEGDecoder(const TImageProperties& imageProperties);
    ~TTIFFJPEGDecoder() override;

    TDecoded Decode(TBytes source, TWritableBytes dest) override;

private:
    class TLibrary;

    void CheckHeader() const;

    const TImageProperties& ImageProperties;
    std::unique_ptr<TLibrary> Library;
};
