// The CRC-32 that protects every entry's data.
#pragma once

#include "platform/ByteReader.h"

#include <array>

// Row k tells what a byte does to the register when k more bytes follow it.
extern const std::array<std::array<std::uint32_t, 256>, 16> CrcTables;

inline std::uint32_t CrcStep(std::uint32_t crc, std::uint8_t byte) {
    return CrcTables[0][(crc ^ byte) & 0xFF] ^ crc >> 8;
}

class TCrc32 {
public:
    void UpdateCRC(TBytes bytes);
    std::uint32_t Value() const { return ~RunningCrc; }

private:
    std::uint32_t RunningCrc = 0xFFFFFFFF;
};
