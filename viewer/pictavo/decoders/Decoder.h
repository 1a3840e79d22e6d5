// The interface of everything that unpacks pixel data. Damaged data gives wrong or fewer bytes, seldom an
// error, and never an access outside the source and the destination.
#pragma once

#include "platform/ByteReader.h"
#include "platform/graphics/ZeroedBytes.h"

class EGraphicCompression : public Exception {
public:
    using Exception::Exception;
};

[[noreturn]] inline void RaiseCompressionError(const char* message) {
    throw EGraphicCompression(message);
}

struct TDecoded {
    std::size_t Used = 0;    // bytes of the source
    std::size_t Written = 0; // bytes of the destination; those after them may have been scribbled on
    bool Damaged = false;    // set by the decoders whose data shows its own end, when it does not fit
};

// A decoder starts when it is made and finishes when it is destroyed.
class TDecoder {
public:
    TDecoder() = default;
    TDecoder(const TDecoder&) = delete;
    TDecoder& operator=(const TDecoder&) = delete;
    virtual ~TDecoder() = default;

    // Goes on until the data ends, the source is used up or the destination is full.
    virtual TDecoded Decode(TBytes source, TWritableBytes dest) = 0;
};
