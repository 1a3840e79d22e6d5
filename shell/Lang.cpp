#include "shell/Lang.h"

#include "platform/IniFile.h"
#include "platform/Text.h"
#include "platform/gui/Strings.h"

#include <QApplication>
#include <QMetaProperty>
#include <QWidget>

namespace {

bool IsLastPart(std::string_view path) {
    return path.find('.') == std::string_view::npos;
}

// Cuts off the first name and returns it.
std::string_view SplitPath(std::string_view& path) {
    const auto dot = path.find('.');
    const auto first = Trim(path.substr(0, dot));
    path = Trim(path.substr(dot + 1));
    return first;
}

// The application owns the windows, and a window all the controls in it, however deep they lie.
QObject* FindComponentByName(const QObject& owner, std::string_view name) {
    const auto find = [wanted = ToQString(name)](const auto& components) -> QObject* {
        for (auto* component : components)
            if (!wanted.isEmpty() && component->objectName().compare(wanted, Qt::CaseInsensitive) == 0)
                return component;
        return nullptr;
    };
    return &owner == qApp ? find(QApplication::topLevelWidgets()) : find(owner.findChildren<QObject*>());
}

// Language files say Caption and Hint; Qt's name for those depends on the kind of control.
QMetaProperty FindProperty(const QObject& component, std::string_view name) {
    std::vector<std::string_view> candidates{name};
    if (SameText(name, "Caption"))
        candidates = {"text", "title", "windowTitle"};
    else if (SameText(name, "Hint"))
        candidates = {"toolTip"};

    const auto& type = *component.metaObject();
    for (const auto candidate : candidates)
        for (int index = 0; index < type.propertyCount(); ++index)
            if (SameText(type.property(index).name(), candidate))
                return type.property(index);
    return {};
}

bool IsStringProperty(const QMetaProperty& property) {
    return property.typeId() == QMetaType::QString;
}

bool IsIntegerProperty(const QMetaProperty& property) {
    return property.typeId() == QMetaType::Int;
}

std::string GetPropertyValue(const QObject& component, const QMetaProperty& property) {
    return IsStringProperty(property) ? FromQString(property.read(&component).toString()) : "";
}

void SetStringsProperty(QObject& component, const QMetaProperty& property, std::string_view value,
                        const std::string& separator) {
    QStringList lines;
    for (std::size_t end = 0;
         !separator.empty() && (end = value.find(separator)) != std::string_view::npos;) {
        lines << ToQString(Trim(value.substr(0, end)));
        value.remove_prefix(end + separator.size());
    }
    if (!Trim(value).empty())
        lines << ToQString(Trim(value));
    property.write(&component, lines);
}

void SetPropertyValue(QObject& component, const QMetaProperty& property, const std::string& value,
                      const std::string& separator) {
    if (IsStringProperty(property)) {
        property.write(&component, ToQString(value));
    } else if (IsIntegerProperty(property)) {
        const auto number = ParseInteger(value);
        if (!number)
            throw EConvertError('\'' + value + "' is not a valid integer value");
        property.write(&component, *number);
    } else if (property.typeId() == QMetaType::QStringList) {
        SetStringsProperty(component, property, value, separator);
    }
}

} // namespace

void TLanguage::SetSeparator(const std::string& value) {
    ItemSeparator = Trim(value).empty() ? "," : value;
}

void TLanguage::Translate() const {
    if (OnBeforeTranslation)
        OnBeforeTranslation();
    const TIniFile file(LanguageFile);
    for (const auto& path : Properties) {
        const auto property = Trim(path);
        if (property.empty())
            continue; // would name the application object itself
        if (auto value = file.ReadString("Translations", path, ""); !value.empty())
            TranslateProperty(property, std::move(value));
    }
    if (OnAfterTranslation)
        OnAfterTranslation();
}

void TLanguage::TranslateProperty(std::string_view path, std::string value) const {
    QObject* component = qApp;
    while (component && !IsLastPart(path))
        component = FindComponentByName(*component, SplitPath(path));
    if (!component)
        return;

    const auto property = FindProperty(*component, path);
    if (OnTranslate)
        OnTranslate(*component, std::string(path), GetPropertyValue(*component, property), value);
    SetPropertyValue(*component, property, value, ItemSeparator);
}

std::string TLanguage::GetMessageText(const std::string& english) const {
    return TIniFile(LanguageFile).ReadString("Messages", english, english);
}
