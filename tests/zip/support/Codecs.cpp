#include "tests/zip/support/Codecs.h"

namespace {

std::size_t TakeFront(std::string_view& text, std::span<std::uint8_t> buffer) {
    const auto count = text.copy(reinterpret_cast<char*>(buffer.data()), buffer.size());
    text.remove_prefix(count);
    return count;
}

} // namespace

std::optional<std::string> Decoded(std::string_view data,
                                   const std::function<void(TBitReader, TOutputWindow)>& decoder) {
    std::string text;
    TInputBuffer input(data.size(), [&data](std::span<std::uint8_t> buffer) { TakeFront(data, buffer); });
    TOutputBuffer output([&text](TBytes piece) { text += TextOf(piece); });
    try {
        decoder(TBitReader(input), TOutputWindow(output));
    } catch (const EBadData&) {
        return std::nullopt;
    }
    return text;
}

TDeflated Deflated(std::string_view text, int level, std::size_t readSize) {
    static TDeflater deflater;
    std::string data;
    const auto result = deflater.Deflate(
        level,
        [&](std::span<std::uint8_t> buffer) {
            return TakeFront(text, buffer.first(std::min(readSize, buffer.size())));
        },
        [&data](TBytes bytes) { data += TextOf(bytes); });
    return {result, std::move(data)};
}
