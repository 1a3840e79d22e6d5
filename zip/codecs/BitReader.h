// The compressed side of every decoder: an entry's bytes, taken a few bits at a time.
#pragma once

#include "platform/ByteReader.h"
#include "zip/Words.h"

#include <array>
#include <functional>

// How a decoder gives up on data that no encoder makes. The entry then fails its CRC check.
struct EBadData {};

// Fetches the bytes in pieces. Behind the last come zeros, so that a decoder may look ahead without
// asking whether it can; one that keeps reading them is stopped by EBadData.
class TInputBuffer {
public:
    static constexpr std::size_t PieceSize = 32768;
    static constexpr std::size_t WordSize = sizeof(std::uint64_t);

    using TSource = std::function<void(std::span<std::uint8_t> toFill)>;

    TInputBuffer(std::uint32_t compressedSize, TSource source)
        : CompLeft(compressedSize), Source(std::move(source)) {}

    // The rest, which is less than a word, and what follows it: at least a word in all.
    TBytes Continue(TBytes rest);

    std::int64_t CompLeft; // not fetched yet; below zero by the number of zeros handed out

private:
    TSource Source;
    std::array<std::uint8_t, PieceSize + WordSize> InBuf;
};

// Least significant bit first. A decoder's inner loop works on a copy, which can live in registers.
class TBitReader {
public:
    explicit TBitReader(TInputBuffer& input) : Input(&input) {}

    // Afterwards 56 bits can be taken without another refill.
    void RefillBits() {
        if (Bytes.size() < TInputBuffer::WordSize) [[unlikely]]
            Bytes = Input->Continue(Bytes);
        // What does not fit in whole is loaded again, to the same place, by the next refill.
        BitBuf |= LoadWord<std::uint64_t>(Bytes.data()) << BitCount;
        Bytes = Bytes.subspan((63 - BitCount) / 8);
        BitCount |= 56;
    }

    std::uint64_t PeekBits() const { return BitBuf; }

    // Gives the bits that it drops; they must be in the buffer.
    unsigned DropBits(unsigned count) {
        const auto bits = static_cast<unsigned>(BitBuf) & ((1U << count) - 1);
        BitBuf >>= count;
        BitCount -= count;
        return bits;
    }

    unsigned TakeBits(unsigned count) {
        if (BitCount < count)
            RefillBits();
        return DropBits(count);
    }

    void AlignToByte() { DropBits(BitCount % 8); }

    // Fills the buffer with whole bytes; the reader must be aligned.
    void TakeBytes(std::span<std::uint8_t> buffer);

    // The last bits taken were not the entry's any more.
    bool EndOfData() const { return 8 * (Input->CompLeft + std::ssize(Bytes)) + BitCount < 0; }

private:
    TInputBuffer* Input;
    TBytes Bytes;
    std::uint64_t BitBuf = 0;
    unsigned BitCount = 0;
};
