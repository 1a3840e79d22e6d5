#include "viewer/pictavo/decoders/RunLength.h"

#include <algorithm>

namespace {

// Moves packets from the source to the destination, cut to what the one holds and the other takes.
class TUnpacker {
public:
    TUnpacker(TBytes source, TWritableBytes dest) : Source(source), Dest(dest) {}

    bool More() const { return Done.Used < Source.size() && Done.Written < Dest.size(); }
    TDecoded Result() const { return Done; }
    // Whether a packet reached past the end of the source or the destination.
    bool Cut() const { return WasCut; }

    // Zero past the end.
    std::uint8_t Byte() {
        if (Done.Used < Source.size())
            return Source[Done.Used++];
        WasCut = true;
        return 0;
    }

    // Only while More() holds.
    void Put(std::uint8_t value) { Dest[Done.Written++] = value; }

    void Literal(std::size_t size) {
        const auto bytes = Take(size);
        const auto room = Room(bytes.size());
        std::copy_n(bytes.begin(), room.size(), room.begin());
    }

    void Run(std::size_t count, std::size_t valueSize = 1) {
        const auto value = Take(valueSize);
        if (value.size() < valueSize)
            return;
        const auto room = Room(count * valueSize);
        if (valueSize == 1) {
            std::ranges::fill(room, value[0]);
            return;
        }
        for (std::size_t i = 0; i < room.size(); ++i)
            room[i] = i < valueSize ? value[i] : room[i - valueSize];
    }

private:
    template <typename Span>
    Span Advance(Span bytes, std::size_t& position, std::size_t size) {
        const auto part = bytes.subspan(position, std::min(size, bytes.size() - position));
        position += part.size();
        WasCut |= part.size() < size;
        return part;
    }

    TBytes Take(std::size_t size) { return Advance(Source, Done.Used, size); }
    TWritableBytes Room(std::size_t size) { return Advance(Dest, Done.Written, size); }

    TBytes Source;
    TWritableBytes Dest;
    TDecoded Done;
    bool WasCut = false;
};

// Calls packet(unpacker, header byte) for as long as there is something to read and room to write.
template <typename Packet>
TDecoded Unpack(TBytes source, TWritableBytes dest, Packet packet) {
    TUnpacker data(source, dest);
    while (data.More())
        packet(data, data.Byte());
    return data.Result();
}

} // namespace

TDecoded TTargaRLEDecoder::Decode(TBytes source, TWritableBytes dest) {
    return Unpack(source, dest, [pixelSize = (ColorDepth + 7) / 8](TUnpacker& data, unsigned header) {
        const unsigned count = (header & 0x7F) + 1;
        if (header & 0x80)
            data.Run(count, pixelSize);
        else
            data.Literal(count * pixelSize);
    });
}

TDecoded TPackbitsRLEDecoder::Decode(TBytes source, TWritableBytes dest) {
    return Unpack(source, dest, [](TUnpacker& data, unsigned header) {
        if (header < 128)
            data.Literal(header + 1);
        else if (header > 128)
            data.Run(257 - header);
    });
}

TDecoded TPCXRLEDecoder::Decode(TBytes source, TWritableBytes dest) {
    return Unpack(source, dest, [](TUnpacker& data, unsigned header) {
        if (header < 0xC0)
            data.Put(header);
        else
            data.Run(header & 0x3F);
    });
}

// A row is damaged when a packet does not fit it, or when its data ends before the row is full and without
// the mark of its end. A row that is marked to end early is not: the rest of it is blank.
TDecoded TSGIRLEDecoder::Decode(TBytes source, TWritableBytes dest) {
    const unsigned sampleBytes = SampleSize / 8;
    TUnpacker data(source, dest);
    bool marked = false;
    while (data.More() && !marked) {
        if (sampleBytes == 2)
            data.Byte(); // a header is as wide as a sample, but only its low byte counts
        const unsigned header = data.Byte();
        const unsigned count = header & 0x7F;
        marked = count == 0;
        if (marked)
            break;
        if (header & 0x80)
            data.Literal(count * sampleBytes);
        else
            data.Run(count, sampleBytes);
    }
    auto result = data.Result();
    result.Damaged = data.Cut() || (!marked && result.Written < dest.size());
    return result;
}

TDecoded TCUTRLEDecoder::Decode(TBytes source, TWritableBytes dest) {
    TUnpacker data(source, dest);
    data.Byte(); // the line's length, in two bytes; its end is marked as well
    data.Byte();
    while (const unsigned header = data.Byte()) {
        if (header & 0x80)
            data.Run(header & 0x7F);
        else
            data.Literal(header);
    }
    return data.Result();
}

TDecoded TPSPRLEDecoder::Decode(TBytes source, TWritableBytes dest) {
    return Unpack(source, dest, [](TUnpacker& data, unsigned header) {
        if (header < 128)
            data.Literal(header);
        else
            data.Run(header - 128);
    });
}

TDecoded TRLADecoder::Decode(TBytes source, TWritableBytes dest) {
    return Unpack(source, dest, [](TUnpacker& data, unsigned header) {
        if (header < 128)
            data.Run(header + 1);
        else
            data.Literal(256 - header);
    });
}
