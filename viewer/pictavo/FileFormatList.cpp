#include "viewer/pictavo/FileFormatList.h"

#include "platform/Text.h"
#include "viewer/pictavo/GraphicStrings.h"

#include <algorithm>

namespace {

template <typename Entry, typename Predicate>
int IndexOf(const std::vector<Entry>& list, Predicate matches) {
    const auto found = std::ranges::find_if(list, matches);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

} // namespace

void TFileFormatList::RegisterFormat(const std::string& extension, const std::string& commonDescription,
                                     const std::string& ownDescription, TGraphicClass graphicClass) {
    if (extension.empty())
        return;
    if (FindExtension(extension) >= 0)
        RaiseGraphicErrorFmt(SRegisteredTwice, extension.c_str());

    ExtensionList.push_back({extension, ownDescription, graphicClass});
    if (FindGraphicClass(graphicClass) < 0)
        ClassList.push_back({graphicClass});
    auto& entry = ClassList[FindGraphicClass(graphicClass)];
    if (!commonDescription.empty())
        entry.Description = commonDescription;
    ++entry.Count;
    TPicture::RegisterFileFormat(
        {extension, ownDescription.empty() ? entry.Description : ownDescription, graphicClass});
}

void TFileFormatList::UnregisterFormat(std::string_view extension, TGraphicClass graphicClass) {
    if (extension.empty())
        return RemoveClass(graphicClass);
    const int index = FindExtension(extension);
    if (index < 0)
        return;
    const auto owner = ExtensionList[index].GraphicClass;
    ExtensionList.erase(ExtensionList.begin() + index);
    if (--ClassList[FindGraphicClass(owner)].Count == 0)
        RemoveClass(owner);
}

void TFileFormatList::ClearFormats() {
    while (!ClassList.empty())
        UnregisterFormat({}, ClassList.front().GraphicClass);
}

int TFileFormatList::FindExtension(std::string_view extension) const {
    return IndexOf(ExtensionList, [=](const auto& entry) {
        return std::ranges::equal(entry.Extension, extension, {}, AsciiLower, AsciiLower);
    });
}

int TFileFormatList::FindGraphicClass(TGraphicClass graphicClass) const {
    return IndexOf(ClassList, [=](const auto& entry) { return entry.GraphicClass == graphicClass; });
}

void TFileFormatList::RemoveClass(TGraphicClass graphicClass) {
    const auto belongs = [=](const auto& entry) { return entry.GraphicClass == graphicClass; };
    std::erase_if(ExtensionList, belongs);
    std::erase_if(ClassList, belongs);
    TPicture::UnregisterGraphicClass(graphicClass);
}
