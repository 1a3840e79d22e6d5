// The translator. It takes texts from a language file and sets them, through Qt's meta-object system, on
// properties named by paths such as "MainForm.mnuFileNew.Caption": a window, its controls, a property.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QObject;

using TLanguageNotifyEvent = std::function<void(QObject& component, const std::string& propertyName,
                                                const std::string& oldValue, std::string& newValue)>;

class TLanguage {
public:
    std::string LanguageFile;
    std::vector<std::string> Properties;

    std::function<void()> OnBeforeTranslation;
    std::function<void()> OnAfterTranslation;
    TLanguageNotifyEvent OnTranslate; // may change the new value

    // What stands between the items of a list; a blank one means a comma.
    const std::string& Separator() const { return ItemSeparator; }
    void SetSeparator(const std::string& value);

    // A path that leads nowhere, or that the file has no text for, is passed over.
    // Raises EConvertError for a text that an integer property cannot take.
    void Translate() const;
    std::string GetMessageText(const std::string& english) const;

private:
    void TranslateProperty(std::string_view path, std::string value) const;

    std::string ItemSeparator;
};
