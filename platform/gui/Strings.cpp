#include "platform/gui/Strings.h"

#include "platform/CodePages.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

constexpr char16_t EscapedByte = 0xDC00;

} // namespace

QString ToQString(std::string_view bytes) {
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes.data(), std::ssize(bytes));
    QString text;
    while (!bytes.empty()) {
        const auto [character, length] = DecodeUtf8(bytes);
        text += QChar::fromUcs4(character.value_or(EscapedByte | static_cast<unsigned char>(bytes.front())));
        bytes.remove_prefix(length);
    }
    return text;
}

std::string FromQString(QStringView text) {
    std::string bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, text[++i]));
        else if ((unit.unicode() & 0xFF80) == (EscapedByte | 0x80))
            bytes += static_cast<char>(unit.cell());
        else
            AppendUtf8(bytes, unit.unicode());
    }
    return bytes;
}

QString VisibleText(QString text) {
    // A byte that is not UTF-8 comes as half of a surrogate pair, and is escaped like a control character.
    if (std::ranges::none_of(
            text, [](QChar unit) { return IsControlCharacter(unit.unicode()) || unit.isSurrogate(); }))
        return text;
    return ToQString(VisibleText(FromQString(text)));
}

QString PlainTitle(std::string_view title) {
    return ToQString(VisibleText(title)).replace("[*]", "[*][*]");
}

QString PlainCaption(std::string_view caption) {
    return ToQString(caption).replace('&', "&&");
}
