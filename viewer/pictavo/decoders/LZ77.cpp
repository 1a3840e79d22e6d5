#include "viewer/pictavo/decoders/LZ77.h"

#include "viewer/pictavo/GraphicStrings.h"

TLZ77Decoder::TLZ77Decoder(int flushMode, bool autoReset) : FlushMode(flushMode), AutoReset(autoReset) {
    if (inflateInit(&ZStream) != Z_OK)
        RaiseCompressionError(SLZ77Error);
}

TDecoded TLZ77Decoder::Decode(TBytes source, TWritableBytes dest) {
    if (AutoReset)
        ZLibResult = inflateReset(&ZStream);
    if (ZLibResult != Z_OK)
        return {};

    // Neither a file nor a picture is large enough to overflow zlib's 32-bit counts.
    ZStream.next_in = const_cast<Bytef*>(source.data());
    ZStream.avail_in = static_cast<uInt>(source.size());
    ZStream.next_out = dest.data();
    ZStream.avail_out = static_cast<uInt>(dest.size());
    ZLibResult = inflate(&ZStream, FlushMode);
    return {source.size() - ZStream.avail_in, dest.size() - ZStream.avail_out};
}
