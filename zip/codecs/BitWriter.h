// Packs bits, least significant first, into memory that has room for them and for a word more.
#pragma once

#include "zip/Words.h"

// An inner loop works on a copy, which can live in registers.
struct TBitWriter {
    // Up to 56 bits may be added between two stores.
    void Add(std::uint64_t bits, unsigned count) {
        Bits |= bits << Count;
        Count += count;
    }

    void Store() {
        StoreWord(Next, Bits);
        Next += Count / 8;
        Bits >>= Count / 8 * 8;
        Count %= 8;
    }

    void Put(std::uint64_t bits, unsigned count) {
        Add(bits, count);
        Store();
    }

    void PadToByte() { Put(0, -Count % 8); }

    std::uint8_t* Next = nullptr; // behind the last whole byte
    std::uint64_t Bits = 0;
    unsigned Count = 0;
};
