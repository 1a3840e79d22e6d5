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

// Without the blanks and control characters at either end.
std::string_view Trim(std::string_view text);

// For a text that is shown on one line, in a window or a terminal: a control character, such as a line break
// or an escape in a file name, is written as its escape ("\n", "\x1B", "\u2028"). Bytes that are not UTF-8
// stay as they are.
std::string VisibleLine(std::string_view text);

// Leading blanks, a sign, then decimal digits, or hexadecimal ones after "$" or "0x".
std::optional<std::int32_t> ParseInteger(std::string_view text);

// 1234567 gives "1,234,567".
std::string WithThousands(std::uint64_t number);

// As printf.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);
