// Between our byte strings and Qt's text. A byte that is not UTF-8 travels as a lone surrogate, so that
// any file name comes back unchanged from a label or an edit.
#pragma once

#include "platform/Text.h"

#include <QString>

#include <string>
#include <string_view>

QString ToQString(std::string_view bytes);
std::string FromQString(QStringView text);

// For labels, titles and cells, which show a text on one line: as VisibleText of a byte string. An edit keeps
// the name's own bytes.
QString VisibleText(QString text);

// For setWindowTitle, which would take "[*]" for a placeholder. Visible, as above.
QString PlainTitle(std::string_view title);
// For menu items and buttons, which would take "&" for a mnemonic.
QString PlainCaption(std::string_view caption);
