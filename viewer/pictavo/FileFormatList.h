// The library's own list of extensions and their graphic classes, which it passes on to the picture registry.
#pragma once

#include "platform/graphics/Picture.h"

#include <vector>

class TFileFormatList {
public:
    struct TClassEntry {
        TGraphicClass GraphicClass;
        std::string Description; // shared by the extensions that have none of their own
        int Count = 0;           // of its extensions
    };

    struct TExtensionEntry {
        std::string Extension;
        std::string Description;
        TGraphicClass GraphicClass;
    };

    TFileFormatList() = default;
    TFileFormatList(const TFileFormatList&) = delete;
    TFileFormatList& operator=(const TFileFormatList&) = delete;
    ~TFileFormatList() { ClearFormats(); }

    void RegisterFormat(const std::string& extension, const std::string& commonDescription,
                        const std::string& ownDescription, TGraphicClass graphicClass);
    // One extension, or with an empty one all of the class. The picture registry can only drop whole
    // classes, so it keeps an extension until the last of its class goes.
    void UnregisterFormat(std::string_view extension, TGraphicClass graphicClass);
    void ClearFormats();

    // Indexes into the lists, or -1.
    int FindExtension(std::string_view extension) const;
    int FindGraphicClass(TGraphicClass graphicClass) const;

    const std::vector<TExtensionEntry>& Extensions() const { return ExtensionList; }

private:
    void RemoveClass(TGraphicClass graphicClass);

    std::vector<TClassEntry> ClassList;
    std::vector<TExtensionEntry> ExtensionList;
};
