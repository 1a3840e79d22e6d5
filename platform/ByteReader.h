// The one checked way to take numbers out of untrusted bytes, and to multiply the sizes found there.
#pragma once

#include "platform/Exceptions.h"

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

using TBytes = std::span<const std::uint8_t>;

inline TBytes BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view TextOf(TBytes bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The product of the factors, or nothing when it exceeds the limit.
inline std::optional<std::uint64_t> CheckedProduct(std::initializer_list<std::uint64_t> factors,
                                                   std::uint64_t limit) {
    std::uint64_t product = 1;
    for (const auto factor : factors)
        if (__builtin_mul_overflow(product, factor, &product))
            return std::nullopt;
    return product <= limit ? std::optional(product) : std::nullopt;
}

// A cursor over bytes that it does not own. Going past their end raises EReadError.
class TByteReader {
public:
    explicit TByteReader(TBytes bytes, std::endian order = std::endian::little) : Order(order), Data(bytes) {}

    std::endian Order;

    TBytes Whole() const { return Data; }
    std::size_t Size() const { return Data.size(); }
    std::size_t Position() const { return Offset; }
    std::size_t Left() const { return Data.size() - Offset; }

    void Seek(std::uint64_t position) {
        if (position > Data.size())
            throw EReadError();
        Offset = position;
    }

    TBytes Bytes(std::uint64_t count) {
        if (count > Left())
            throw EReadError();
        Offset += count;
        return Data.subspan(Offset - count, count);
    }

    void Skip(std::uint64_t count) { Bytes(count); }
    std::string_view Text(std::uint64_t count) { return TextOf(Bytes(count)); }

    std::uint8_t U8() { return Bytes(1)[0]; }
    std::uint16_t U16() { return Number<std::uint16_t>(); }
    std::uint32_t U32() { return Number<std::uint32_t>(); }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

private:
    template <typename T>
    T Number() {
        const auto bytes = Bytes(sizeof(T));
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<T>(value << 8 | bytes[Order == std::endian::big ? i : sizeof(T) - 1 - i]);
        return value;
    }

    TBytes Data;
    std::size_t Offset = 0;
};
