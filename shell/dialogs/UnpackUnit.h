// The window that lists the zip archive SelectedItem, and the road that all extraction takes.
#pragma once

#include "platform/gui/Form.h"
#include "platform/gui/ListView.h"
#include "shell/files/Listing.h"

class TArkvane;

bool IsZipArchive(const TFileEntry& item);

// Asks for the target directory and extracts the archive, which lies in the current directory: the named
// entries without their directories or, when there are no names, everything.
void UnpackZip(TArkvane& engine, const TFileEntry& item, const std::vector<std::string>& names);

class TZIPpanel : public TForm {
public:
    explicit TZIPpanel(TArkvane& engine);

    std::function<void()> OnExtracted; // after an extraction, also one that failed

private:
    struct TRow {
        std::string Name;
        std::string Path;
        std::uint32_t Size;
        std::string SortKey;
    };

    void FormActivate() override { FormShow(); }
    void FormShow();
    void ExtractFilesClick();
    void ExtractSelectedFilesClick();
    void CloseZIPClick() { reject(); }
    void Extract(const std::vector<std::string>& names);
    std::string RowText(int row, int column) const;

    TArkvane& Engine;
    TListView* ListView;
    std::vector<TRow> Rows;
};
