// The traditional zip cipher. One object serves one entry: first its encryption header, then its data.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Random bytes, but for the last, by which a reader can tell most wrong passwords.
using TEncryptionHeader = std::array<std::uint8_t, 12>;

class TCipher {
public:
    explicit TCipher(std::string_view password) { InitKeys(password); }

    void DecryptBuffer(std::span<std::uint8_t> bytes);
    void EncryptBuffer(std::span<std::uint8_t> bytes);

    // Gives the check byte.
    std::uint8_t DecryptHeader(TEncryptionHeader header);
    TEncryptionHeader MakeEncryptionHeader(std::uint32_t crc);

private:
    void InitKeys(std::string_view password);
    void UpdateKeys(std::uint8_t plain);
    std::uint8_t DecryptByte() const;
    std::uint8_t EncryptByte(std::uint8_t plain);

    std::array<std::uint32_t, 3> Keys;
};
