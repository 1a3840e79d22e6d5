// Little-endian machine words at any address, for the inner loops that take several bytes a step.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little);

template <typename Word>
Word LoadWord(const std::uint8_t* from) {
    Word word;
    std::memcpy(&word, from, sizeof word);
    return word;
}

template <typename Word>
void StoreWord(std::uint8_t* to, Word word) {
    std::memcpy(to, &word, sizeof word);
}
