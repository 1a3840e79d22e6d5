#include "platform/gui/Colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

using enum QPalette::ColorRole;

// The desktop's stand-ins for the system colours, by their numbers.
constexpr std::array SystemColorRoles{
    Button,          // scroll bar
    Dark,            // desktop
    Highlight,       // active caption
    Midlight,        // inactive caption
    Window,          // menu
    Base,            // window
    Shadow,          // window frame
    WindowText,      // menu text
    Text,            // window text
    HighlightedText, // caption text
    Window,          // active border
    Window,          // inactive border
    Dark,            // workspace
    Highlight,       // selection
    HighlightedText, // selected text
    Window,          // button face
    Dark,            // button shadow
    PlaceholderText, // gray text
    WindowText,      // button text
    WindowText,      // inactive caption text
    Light,           // button highlight
    Shadow,          // dark shadow
    Midlight,        // light edge
    ToolTipText,     // hint text
    ToolTipBase,     // hint
};

} // namespace

bool IsColor(TColor color) {
    return color >= 0 || color - SystemColor(0) < std::ssize(SystemColorRoles);
}

QColor ToQColor(TColor color) {
    if (color >= 0)
        return {color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF};
    const auto number = static_cast<std::size_t>(color - SystemColor(0));
    return QGuiApplication::palette().color(
        QPalette::Active, number < SystemColorRoles.size() ? SystemColorRoles[number] : Window);
}

TColor FromQColor(const QColor& color) {
    return color.red() | color.green() << 8 | color.blue() << 16;
}
