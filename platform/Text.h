// Comparing, trimming and formatting strings. Strings are bytes, UTF-8 by convention but never by promise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lower case in every script and every locale; bytes that are not UTF-8 stay as they are.
std::string FoldCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// Keys compare bytewise as their texts do in the user's locale, without regard to case.
std::string CollationKey(std::string_view text);

// A control character, or a line or paragraph separator: what a text shown on one line must not hold as it
// is.
constexpr bool IsControlCharacter(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x2028 ||
           character == 0x2029;
}

// For a name in a label, a title or a message, which shows it on one line: a control character, such as a
// line break in a file name, is written as its escape ("\n", "\x1B", "\u2028"), and so is every byte that is
// not part of valid UTF-8 ("\x9B", which a terminal would take for the start of a command).
std::string VisibleText(std::string_view text);

// Without the blanks and control characters at either end.
std::string_view Trim(std::string_view text);

// Leading blanks, a sign, then decimal digits, or hexadecimal ones after "$" or "0x".
std::optional<std::int32_t> ParseInteger(std::string_view text);

// 1234567 gives "1,234,567".
std::string WithThousands(std::uint64_t number);

// As printf.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
