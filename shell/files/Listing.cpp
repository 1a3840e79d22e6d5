#include "shell/files/Listing.h"

#include "platform/Directory.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

TFileEntry Describe(const TDirectory& directory, TDirectoryEntry entry) {
    const auto info = directory.ListedInfo(entry.Name).value_or(TFileInfo{.Kind = entry.Kind});
    return {std::move(entry.Name), info.IsDirectory(), info.IsDirectory() ? 0 : info.Size, info.WriteTime,
            info.CreationTime};
}

// Collating is slow, so it is done once for each entry and not for each comparison.
struct TSortItem {
    TFileEntry* Entry;
    int Group;
    std::string NameKey;
    std::string ExtensionKey;
};

std::strong_ordering CompareByName(const TSortItem& a, const TSortItem& b) {
    const auto order = a.NameKey <=> b.NameKey;
    return std::is_neq(order) ? order : a.Entry->Name <=> b.Entry->Name;
}

std::strong_ordering CompareByExt(const TSortItem& a, const TSortItem& b) {
    const auto order = a.ExtensionKey <=> b.ExtensionKey;
    return std::is_neq(order) ? order : CompareByName(a, b);
}

std::strong_ordering CompareBySize(const TSortItem& a, const TSortItem& b) {
    const auto order = b.Entry->Size <=> a.Entry->Size;
    return std::is_neq(order) ? order : CompareByName(a, b);
}

std::strong_ordering CompareByDate(const TSortItem& a, const TSortItem& b) {
    const auto order = b.Entry->CreationTime <=> a.Entry->CreationTime;
    return std::is_neq(order) ? order : CompareByName(a, b);
}

auto ComparerOf(TSortType sortType) {
    switch (sortType) {
    case TSortType::Extension:
        return CompareByExt;
    case TSortType::Size:
        return CompareBySize;
    case TSortType::Date:
    case TSortType::Time:
        return CompareByDate;
    default:
        return CompareByName;
    }
}

} // namespace

std::string_view TFileEntry::Extension() const {
    const auto dot = Name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string_view() : std::string_view(Name).substr(dot);
}

TListing ListDirectory(const std::string& directory) {
    auto content = TDirectory::Read(directory);
    if (!content) {
        TListing listing{.Failure =
                             "Cannot read directory " + VisibleText(directory) + ": " + LastErrorText()};
        if (directory != "/")
            listing.Entries.push_back({.Name = "..", .IsDirectory = true});
        return listing;
    }
    TListing listing;
    listing.Entries.reserve(content->Entries.size() + 1);
    if (directory != "/")
        listing.Entries.push_back(Describe(*content, {"..", TFileKind::Directory}));
    for (auto& entry : content->Entries)
        listing.Entries.push_back(Describe(*content, std::move(entry)));
    return listing;
}

void SortItems(TFileList& list, TSortType sortType) {
    std::vector<TSortItem> items;
    items.reserve(list.size());
    for (auto& entry : list)
        items.push_back({&entry,
                         entry.IsParent()    ? 0
                         : entry.IsDirectory ? 1
                                             : 2,
                         CollationKey(entry.Name),
                         sortType == TSortType::Extension ? CollationKey(entry.Extension()) : ""});

    std::ranges::sort(items, [compare = ComparerOf(sortType)](const TSortItem& a, const TSortItem& b) {
        return a.Group != b.Group ? a.Group < b.Group : std::is_lt(compare(a, b));
    });

    TFileList sorted;
    sorted.reserve(list.size());
    for (const auto& item : items)
        sorted.push_back(std::move(*item.Entry));
    list = std::move(sorted);
}
