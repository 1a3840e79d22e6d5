#include "viewer/pictavo/readers/TIFFDirectory.h"

#include <algorithm>
#include <array>

namespace {

enum { Byte = 1, Ascii, Short, Long, Rational, SByte, Undefined, SShort, SLong, SRational, Float, Double };

// 0 for an unknown type.
std::uint64_t SizeOf(unsigned type) {
    constexpr std::array<std::uint8_t, Double + 1> sizes{0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    return type < sizes.size() ? sizes[type] : 0;
}

// A single value of the others is text, or a byte of no stated meaning: not a number to go by.
bool IsNumber(unsigned type) {
    return type != Ascii && type != SByte && type != Undefined;
}

// Both go past the value, also when it does not convert.
std::optional<std::uint32_t> ReadInteger(TByteReader& values, unsigned type) {
    const auto size = SizeOf(type);
    if (size <= 4 && type != Float)
        return size == 1 ? values.U8() : size == 2 ? values.U16() : values.U32();
    values.Skip(size);
    return std::nullopt;
}

std::optional<float> ReadFloat(TByteReader& values, unsigned type) {
    if (type == Float)
        return std::bit_cast<float>(values.U32());
    if (type != Rational && type != SRational)
        return ReadInteger(values, type);
    const double numerator = values.U32();
    const double denominator = values.U32();
    if (denominator == 0)
        return std::nullopt;
    return static_cast<float>(numerator / denominator);
}

} // namespace

TIFD::TIFD(const TByteReader& file, std::uint32_t offset) : File(file) {
    auto reader = file;
    reader.Seek(offset);
    for (unsigned left = reader.U16(); left > 0; --left) {
        TIFDEntry entry{TTag{reader.U16()}, reader.U16(), reader.U32(), reader.Position()};
        const auto valueOrOffset = reader.U32();
        const auto size = SizeOf(entry.DataType) * entry.Count;
        if (size > sizeof valueOrOffset)
            entry.Offset = valueOrOffset;
        if (size > 0)
            Entries.push_back(entry);
    }
    std::ranges::stable_sort(Entries, {}, &TIFDEntry::Tag);
}

float TIFD::GetTagFloat(TTag tag, float fallback) const {
    const auto* entry = FindTag(tag);
    return entry && IsNumber(entry->DataType) ? GetTagFloats(tag, {fallback}).front() : fallback;
}

std::optional<TCardinalArray> TIFD::Cardinals(TTag tag, unsigned bits) const {
    TCardinalArray numbers;
    const auto* entry = FindTag(tag);
    if (!entry)
        return numbers;
    const auto type = entry->DataType;
    if (type == Ascii || (type == Undefined && bits != 8))
        return std::nullopt;
    const bool isSigned = type == SByte || type == SShort || type == SLong;
    const auto negative = std::uint64_t{1} << (8 * SizeOf(type) - 1);
    const auto largest = bits < 32 ? (1U << bits) - 1 : UINT32_MAX;
    for (auto values = ValuesOf(*entry); values.Left() > 0;) {
        const auto number = ReadInteger(values, type);
        if (!number || (isSigned && (*number & negative) != 0) || *number > largest)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

TFloatArray TIFD::GetTagFloats(TTag tag, const TFloatArray& fallback) const {
    auto numbers = fallback;
    if (const auto* entry = FindTag(tag)) {
        auto values = ValuesOf(*entry);
        for (std::size_t index = 0; index < numbers.size() && values.Left() > 0; ++index) {
            const auto number = ReadFloat(values, entry->DataType);
            if (!number)
                return fallback;
            numbers[index] = *number;
        }
    }
    return numbers;
}

const TIFD::TIFDEntry* TIFD::FindTag(TTag tag) const {
    const auto found = std::ranges::lower_bound(Entries, tag, {}, &TIFDEntry::Tag);
    return found != Entries.end() && found->Tag == tag ? &*found : nullptr;
}

TByteReader TIFD::ValuesOf(const TIFDEntry& entry) const {
    auto reader = File;
    reader.Seek(entry.Offset);
    return TByteReader(reader.Bytes(SizeOf(entry.DataType) * entry.Count), File.Order);
}
