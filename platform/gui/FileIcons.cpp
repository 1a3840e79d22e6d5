#include "platform/gui/FileIcons.h"

#include "platform/gui/Strings.h"

#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace {

// Outside the large desktops nobody tells Qt of any theme.
void FindATheme() {
    if (QIcon::hasThemeIcon("text-x-generic"))
        return;
    QIcon::setThemeSearchPaths(QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                         QStandardPaths::LocateDirectory));
    QIcon::setThemeName("Adwaita");
}

QIcon IconOf(const QMimeType& type, const QString& ownGlyph) {
    FindATheme();
    for (const auto& name : {type.iconName(), type.genericIconName()})
        if (auto icon = QIcon::fromTheme(name); icon.name() == name && !icon.isNull())
            return icon;
    return Glyph(ownGlyph);
}

} // namespace

QIcon FileIcon(const std::string& path, bool isDirectory) {
    static QHash<QString, QIcon> icons;
    const QMimeDatabase types;
    const auto type = isDirectory ? types.mimeTypeForName("inode/directory")
                                  : types.mimeTypeForFile(ToQString(path), QMimeDatabase::MatchExtension);
    auto& icon = icons[type.name()];
    if (icon.isNull())
        icon = IconOf(type, isDirectory ? "folder" : "file");
    return icon;
}

QIcon Glyph(const QString& name) {
    return QIcon(":/glyphs/" + name + ".svg");
}
