#include "viewer/pictavo/decoders/Thunder.h"

namespace {

// Every row starts afresh: at a new byte, with a last pixel of 0.
class TThunderRow {
public:
    TThunderRow(TWritableBytes bytes, std::size_t width) : Bytes(bytes), Width(width) {}

    bool Full() const { return Count == Width; }
    std::size_t BytesWritten() const { return (Count + 1) / 2; }

    void Apply(unsigned code) {
        switch (code >> 6) {
        case 0:
            for (unsigned i = 0; i < code; ++i)
                Put(LastPixel);
            break;
        case 1:
            Step(code, 3, 2);
            break;
        case 2:
            Step(code, 2, 3);
            break;
        default:
            Put(code);
        }
    }

private:
    // Each field is a signed step, except that the most negative one stands for no pixel at all.
    void Step(unsigned code, unsigned fields, unsigned fieldBits) {
        const unsigned range = 1U << fieldBits;
        while (fields-- > 0) {
            const unsigned field = (code >> fields * fieldBits) % range;
            if (field != range / 2)
                Put(LastPixel + field - (field > range / 2 ? range : 0));
        }
    }

    void Put(unsigned pixel) {
        LastPixel = pixel & 15;
        if (Full())
            return;
        auto& byte = Bytes[Count / 2];
        byte = Count % 2 == 0 ? LastPixel << 4 : byte | LastPixel;
        ++Count;
    }

    TWritableBytes Bytes;
    std::size_t Width;
    std::size_t Count = 0;
    unsigned LastPixel = 0;
};

} // namespace

TDecoded TThunderDecoder::Decode(TBytes source, TWritableBytes dest) {
    const auto rowBytes = (ImageWidth + 1) / 2;
    TDecoded done;
    while (done.Used < source.size() && done.Written + rowBytes <= dest.size()) {
        TThunderRow row(dest.subspan(done.Written, rowBytes), ImageWidth);
        while (!row.Full() && done.Used < source.size())
            row.Apply(source[done.Used++]);
        done.Written += row.BytesWritten();
    }
    return done;
}
