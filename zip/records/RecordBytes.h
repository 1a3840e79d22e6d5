// The signatures of the archive's records, and putting a record's bytes together.
#pragma once

#include "platform/Streams.h"

#include <concepts>

constexpr std::uint32_t LocalSignature = 0x04034B50, CentralSignature = 0x02014B50, EndSignature = 0x06054B50;
constexpr std::uint32_t DescriptorSignature = 0x08074B50;

class TRecordBytes {
public:
    // Each field is as wide as its type.
    template <std::unsigned_integral... Fields>
    TRecordBytes& Add(Fields... fields) {
        (AddField(fields, sizeof fields), ...);
        return *this;
    }

    TRecordBytes& Add(std::string_view text) {
        Bytes += text;
        return *this;
    }

    void SaveToStream(TStream& stream) const { stream.WriteBuffer(BytesOf(Bytes)); }

private:
    void AddField(std::uint64_t value, std::size_t width) {
        for (; width > 0; --width, value >>= 8)
            Bytes += static_cast<char>(value);
    }

    std::string Bytes;
};

// The field that tells a text's length. Raises EZipLimit when the text is too long for it.
std::uint16_t LengthField(std::string_view text);

// Shorter than asked for where the stream ends.
std::string ReadText(TStream& stream, std::size_t length);
