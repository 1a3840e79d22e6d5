// UTF-8, and the two single-byte code pages that old files and archives use: 437 (OEM) and Windows-1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TDecodedCharacter {
    std::optional<char32_t> Character; // nothing for a byte that starts no valid sequence
    std::size_t Length;                // the bytes taken, at least one
};

// The first character of a text that is not empty.
TDecodedCharacter DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& text, char32_t character);

bool IsAscii(std::string_view text);
bool IsValidUtf8(std::string_view text);

char16_t OemCharacter(unsigned char byte);
std::string OemToUtf8(std::string_view text);
// Nothing when the text is not UTF-8 or holds a character that the code page lacks.
std::optional<std::string> Utf8ToOem(std::string_view text);

char16_t Windows1252Character(unsigned char byte);
std::string Windows1252ToUtf8(std::string_view text);
