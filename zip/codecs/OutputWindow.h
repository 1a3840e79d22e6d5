// The uncompressed side of every decoder: collects bytes, repeats earlier ones, and hands them on in pieces.
#pragma once

#include "platform/ByteReader.h"
#include "zip/Words.h"

#include <array>
#include <functional>

// The piece being filled lies straight behind the one before it, so a match never has to wrap around.
// Before the entry's first byte there are zeros, which the old methods rely on.
class TOutputBuffer {
public:
    static constexpr std::size_t PieceSize = 32768; // also the farthest that a match may reach back
    static constexpr std::size_t Overrun = 512;     // room for one step of any decoder behind a full piece

    using TSink = std::function<void(TBytes piece)>;

    explicit TOutputBuffer(TSink sink);

    std::uint8_t* Begin() { return &OutBuf[PieceSize]; }
    std::uint8_t* End() { return &OutBuf[2 * PieceSize]; }

    // Hands on the bytes up to the cursor, a piece at most, and gives the cursor's new place.
    std::uint8_t* Flush(std::uint8_t* cursor);

private:
    TSink Sink;
    std::array<std::uint8_t, 2 * PieceSize + Overrun> OutBuf;
};

// A decoder's inner loop works on a copy, which can live in registers.
class TOutputWindow {
public:
    explicit TOutputWindow(TOutputBuffer& buffer) : Buffer(&buffer), OutPtr(buffer.Begin()) {}

    // Comes before each step, which may then put out a few bytes and a match of up to 400.
    void MakeRoom() {
        if (OutPtr >= Buffer->End()) [[unlikely]]
            OutPtr = Buffer->Flush(OutPtr);
    }

    void PutOutByte(std::uint8_t byte) { *OutPtr++ = byte; }

    // Whole words are copied, and what they write beyond the match is overwritten by the next step.
    void CopyMatch(std::size_t distance, std::size_t length) {
        using TWord = std::uint64_t;
        auto* to = OutPtr;
        const auto* from = to - distance;
        OutPtr += length;
        if (distance >= sizeof(TWord)) [[likely]] {
            do {
                for (int word = 0; word < 3; ++word, to += sizeof(TWord), from += sizeof(TWord))
                    StoreWord(to, LoadWord<TWord>(from));
            } while (to < OutPtr);
        } else if (distance == 1) {
            for (const TWord run = *from * 0x0101010101010101U; to < OutPtr; to += sizeof(TWord))
                StoreWord(to, run);
        } else {
            while (to < OutPtr)
                *to++ = *from++;
        }
    }

    // Room for the caller to fill: at least one byte, and at most as many as wanted.
    std::span<std::uint8_t> Append(std::size_t wanted);

    void FlushWindow();

private:
    TOutputBuffer* Buffer;
    std::uint8_t* OutPtr;
};
