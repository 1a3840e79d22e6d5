#include "platform/Text.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdarg>
#include <cstring>
#include <cwctype>
#include <limits>

namespace {

char32_t LowerCase(char32_t character) {
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return unicode ? towlower_l(character, unicode) : character;
}

} // namespace

std::string FoldCase(std::string_view text) {
    std::string folded;
    if (IsAscii(text)) {
        folded = text;
        std::ranges::transform(folded, folded.begin(), AsciiLower);
        return folded;
    }
    while (!text.empty()) {
        const auto [character, length] = DecodeUtf8(text);
        if (character)
            AppendUtf8(folded, LowerCase(*character));
        else
            folded += text.front();
        text.remove_prefix(length);
    }
    return folded;
}

std::string VisibleText(std::string_view text) {
    if (std::ranges::all_of(text, [](char byte) { return byte >= ' ' && byte < '\x7F'; }))
        return std::string(text); // as nearly every name is, in every row that a panel paints
    std::string shown;
    while (!text.empty()) {
        const auto [character, length] = DecodeUtf8(text);
        if (!character) // a byte of another code page, or of a sequence cut short
            shown += Format("\\x%02X", static_cast<unsigned char>(text.front()));
        else if (!IsControlCharacter(*character))
            shown += text.substr(0, length);
        else if (*character == '\n')
            shown += "\\n";
        else if (*character == '\r')
            shown += "\\r";
        else if (*character == '\t')
            shown += "\\t";
        else
            shown += Format(*character < 0x100 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(*character));
        text.remove_prefix(length);
    }
    return shown;
}

bool SameText(std::string_view a, std::string_view b) {
    return FoldCase(a) == FoldCase(b);
}

std::string CollationKey(std::string_view text) {
    static const locale_t user = newlocale(LC_COLLATE_MASK, "", nullptr);
    auto folded = FoldCase(text);
    if (!user)
        return folded;
    thread_local std::string buffer;
    auto length = strxfrm_l(buffer.data(), folded.c_str(), buffer.size(), user);
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        length = strxfrm_l(buffer.data(), folded.c_str(), buffer.size(), user);
    }
    return buffer.substr(0, length);
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    const auto skip = [&text](std::string_view prefix) {
        const bool found = text.starts_with(prefix);
        text.remove_prefix(found ? prefix.size() : 0);
        return found;
    };
    while (skip(" ")) {
    }
    const bool negative = !skip("+") && skip("-");
    const bool hexadecimal = skip("$") || skip("0x") || skip("0X");

    std::uint32_t magnitude = 0;
    const auto* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, magnitude, hexadecimal ? 16 : 10);
    // Hexadecimal spells bits, not a magnitude, so it may set the sign bit.
    const std::uint32_t largest = std::numeric_limits<std::int32_t>::max() + (negative ? 1U : 0U);
    if (error != std::errc() || end != last || (!hexadecimal && magnitude > largest))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
}

std::string WithThousands(std::uint64_t number) {
    auto text = std::to_string(number);
    for (auto end = text.size(); end > 3; end -= 3)
        text.insert(end - 3, 1, ',');
    return text;
}

std::string Format(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}
