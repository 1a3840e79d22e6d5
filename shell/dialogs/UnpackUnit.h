// The window that lists a zip archive, and the road that all extraction takes.
#pragma once

#include "platform/gui/Form.h"
#include "platform/gui/ListView.h"
#include "shell/files/Listing.h"

class TArkvane;
class TInfoForm;

bool IsZipArchive(const TFileEntry& item);

// Asks for the target directory and extracts the archive, which lies in the current directory: the named
// entries without their directories or, when there are no names, everything.
void UnpackZip(TArkvane& engine, TInfoForm& progress, const TFileEntry& item,
               const std::vector<std::string>& names);

class TZIPpanel : public TForm {
public:
    TZIPpanel(TArkvane& engine, TInfoForm& progress);

    // Lists the archive, which lies in the current directory.
    void ShowFor(const TFileEntry& archive);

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
    TInfoForm& Progress;
    TFileEntry Archive;
    TListView* ListView;
    std::vector<TRow> Rows;
};
