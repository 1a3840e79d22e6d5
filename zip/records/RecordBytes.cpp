#include "zip/records/RecordBytes.h"

#include "zip/Errors.h"

std::uint16_t LengthField(std::string_view text) {
    if (text.size() > UINT16_MAX)
        throw EZipLimit("A name or comment in a zip archive cannot be longer than 65,535 bytes");
    return text.size();
}

std::string ReadText(TStream& stream, std::size_t length) {
    std::string text(length, '\0');
    text.resize(stream.Read({reinterpret_cast<std::uint8_t*>(text.data()), length}));
    return text;
}
