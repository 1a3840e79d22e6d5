#include "zip/codecs/BitReader.h"

#include <algorithm>

TBytes TInputBuffer::Continue(TBytes rest) {
    constexpr std::int64_t mostZeros = 4 * WordSize; // more than any look-ahead
    if (CompLeft <= -mostZeros)
        throw EBadData();

    auto size = rest.size();
    if (size > 0)
        std::memmove(InBuf.data(), rest.data(), size);
    if (CompLeft > 0) {
        const auto piece = std::span(InBuf).subspan(size, std::min<std::size_t>(CompLeft, PieceSize));
        Source(piece);
        CompLeft -= std::ssize(piece);
        size += piece.size();
    }
    if (size < WordSize) {
        StoreWord<std::uint64_t>(&InBuf[size], 0);
        CompLeft -= WordSize;
        size += WordSize;
    }
    return {InBuf.data(), size};
}

void TBitReader::TakeBytes(std::span<std::uint8_t> buffer) {
    for (; !buffer.empty() && BitCount > 0; buffer = buffer.subspan(1))
        buffer.front() = DropBits(8);
    while (!buffer.empty()) {
        BitBuf = 0; // the bytes looked at ahead are about to be passed
        if (Bytes.empty())
            Bytes = Input->Continue(Bytes);
        const auto count = std::min(buffer.size(), Bytes.size());
        std::memcpy(buffer.data(), Bytes.data(), count);
        buffer = buffer.subspan(count);
        Bytes = Bytes.subspan(count);
    }
}
