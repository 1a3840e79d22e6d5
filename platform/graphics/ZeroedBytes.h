// A block of zeros for whole pictures and files. Unlike a vector's, its pages cost nothing until written.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

using TWritableBytes = std::span<std::uint8_t>;

// Lays the whole huge pages within the block on huge pages when they are first written, which is far faster
// than taking their small pages one by one.
void AdviseHugePages(void* start, std::size_t size);

class TZeroedBytes {
public:
    TZeroedBytes() = default;
    explicit TZeroedBytes(std::size_t size); // raises Exception when memory is short

    TWritableBytes Bytes() const { return Block ? Content : TWritableBytes(); }

private:
    std::unique_ptr<void, decltype(&std::free)> Block{nullptr, std::free};
    TWritableBytes Content;
};
