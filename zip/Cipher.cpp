#include "zip/Cipher.h"

#include "zip/Crc32.h"

#include <random>

void TCipher::DecryptBuffer(std::span<std::uint8_t> bytes) {
    for (auto& byte : bytes) {
        byte ^= DecryptByte();
        UpdateKeys(byte);
    }
}

void TCipher::EncryptBuffer(std::span<std::uint8_t> bytes) {
    for (auto& byte : bytes)
        byte = EncryptByte(byte);
}

std::uint8_t TCipher::DecryptHeader(TEncryptionHeader header) {
    DecryptBuffer(header);
    return header.back();
}

TEncryptionHeader TCipher::MakeEncryptionHeader(std::uint32_t crc) {
    // Whoever can guess these bytes is well on the way to the keys.
    static std::random_device random;
    TEncryptionHeader header;
    for (auto& byte : std::span(header).first(10))
        byte = random();
    header[10] = crc >> 16;
    header[11] = crc >> 24;
    EncryptBuffer(header);
    return header;
}

void TCipher::InitKeys(std::string_view password) {
    Keys = {0x12345678, 0x23456789, 0x34567890};
    for (const auto byte : BytesOf(password))
        UpdateKeys(byte);
}

void TCipher::UpdateKeys(std::uint8_t plain) {
    Keys[0] = CrcStep(Keys[0], plain);
    Keys[1] = (Keys[1] + (Keys[0] & 0xFF)) * 134775813 + 1;
    Keys[2] = CrcStep(Keys[2], Keys[1] >> 24);
}

std::uint8_t TCipher::DecryptByte() const {
    const std::uint32_t seed = (Keys[2] & 0xFFFF) | 2;
    return seed * (seed ^ 1) >> 8;
}

std::uint8_t TCipher::EncryptByte(std::uint8_t plain) {
    const auto mask = DecryptByte();
    UpdateKeys(plain);
    return plain ^ mask;
}
