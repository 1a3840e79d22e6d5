#include "platform/gui/Fonts.h"

#include "platform/Text.h"
#include "platform/gui/Strings.h"

QString FontFamilyOf(std::string_view name) {
    if (SameText(name, DefaultFontName) || SameText(name, "Verdana"))
        return "Liberation Sans";
    if (SameText(name, DosFontName))
        return "DejaVu Sans Mono";
    return ToQString(name);
}
