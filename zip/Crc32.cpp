#include "zip/Crc32.h"

#include "zip/Words.h"

constexpr std::array<std::array<std::uint32_t, 256>, 16> CrcTables = [] {
    std::array<std::array<std::uint32_t, 256>, 16> tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        auto crc = byte;
        for (auto& row : tables) {
            for (int bit = 0; bit < 8; ++bit)
                crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320 : 0);
            row[byte] = crc;
        }
    }
    return tables;
}();

void TCrc32::UpdateCRC(TBytes bytes) {
    auto crc = RunningCrc;
    for (; bytes.size() >= 16; bytes = bytes.subspan(16)) {
        // Only four of the sixteen look-ups have to wait for the step before.
        std::uint32_t next = 0;
        for (std::size_t i = 4; i < 16; ++i)
            next ^= CrcTables[15 - i][bytes[i]];
        const auto first = crc ^ LoadWord<std::uint32_t>(bytes.data());
        for (std::size_t i = 0; i < 4; ++i)
            next ^= CrcTables[15 - i][first >> 8 * i & 0xFF];
        crc = next;
    }
    for (const auto byte : bytes)
        crc = CrcStep(crc, byte);
    RunningCrc = crc;
}
