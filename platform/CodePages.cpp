#include "platform/CodePages.h"

#include <algorithm>

namespace {

constexpr std::u16string_view OemUpperHalf = u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
                                             u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                             u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                             u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(OemUpperHalf.size() == 128);

// Bytes 0x80 to 0x9F; everywhere else Windows-1252 agrees with Unicode.
constexpr std::u16string_view Windows1252Extras = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(Windows1252Extras.size() == 32);

std::string ToUtf8(std::string_view text, char16_t (*characterOf)(unsigned char)) {
    std::string result;
    result.reserve(text.size());
    for (const char byte : text)
        AppendUtf8(result, characterOf(byte));
    return result;
}

} // namespace

TDecodedCharacter DecodeUtf8(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80)
        return {lead, 1};

    constexpr TDecodedCharacter invalid{std::nullopt, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length)
        return invalid;

    char32_t character = lead & (0x7F >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return invalid;
        character = character << 6 | (byte & 0x3F);
    }
    const bool overlong = (length == 3 && character < 0x800) || (length == 4 && character < 0x10000);
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    return overlong || surrogate || character > 0x10FFFF ? invalid : TDecodedCharacter{character, length};
}

void AppendUtf8(std::string& text, char32_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
        return;
    }
    const int following = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
    text += static_cast<char>(0xFF80 >> following | character >> 6 * following);
    for (int shift = 6 * (following - 1); shift >= 0; shift -= 6)
        text += static_cast<char>(0x80 | (character >> shift & 0x3F));
}

bool IsAscii(std::string_view text) {
    // No early exit, so that the compiler can take many bytes a step.
    unsigned char bits = 0;
    for (const char byte : text)
        bits |= static_cast<unsigned char>(byte);
    return bits < 0x80;
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const auto [character, length] = DecodeUtf8(text);
        if (!character)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

char16_t OemCharacter(unsigned char byte) {
    return byte < 0x80 ? byte : OemUpperHalf[byte - 0x80];
}

std::string OemToUtf8(std::string_view text) {
    return ToUtf8(text, OemCharacter);
}

std::optional<std::string> Utf8ToOem(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const auto [character, length] = DecodeUtf8(text);
        if (!character)
            return std::nullopt;
        if (*character < 0x80)
            result += text.front();
        else if (const auto* found = std::ranges::find(OemUpperHalf, *character); found != OemUpperHalf.end())
            result += static_cast<char>(0x80 + (found - OemUpperHalf.begin()));
        else
            return std::nullopt;
        text.remove_prefix(length);
    }
    return result;
}

char16_t Windows1252Character(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? Windows1252Extras[byte - 0x80] : byte;
}

std::string Windows1252ToUtf8(std::string_view text) {
    return ToUtf8(text, Windows1252Character);
}
