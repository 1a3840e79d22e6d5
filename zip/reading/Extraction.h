// One run of UnZip: chooses the entries, and makes a file of each.
#pragma once

#include "zip/reading/DataRanges.h"
#include "zip/reading/Destination.h"
#include "zip/reading/EntryDecoder.h"

class TExtraction {
public:
    TExtraction(TUnArkvane& component, TArchiveInput& archive);

    // Gives the number of entries extracted.
    int UnZipFiles();

private:
    struct TSelection {
        std::vector<int> Indexes;
        int FileCount = 0;
        std::int64_t TotalBytes = 0;
    };
    enum class TOutcome { Extracted, BadData, NotCreated };

    TSelection Select() const;
    void UnZipSelection();
    void UnZipDirectory();
    // True when the entry is to be tried again, with a new password.
    bool UnZipFile();

    bool PasswordAccepted(TEntryDecoder& decoder);
    bool AskForNewPassword();
    bool MayOverwrite(std::string& target) const;
    std::optional<std::uint32_t> PermissionsFor(const std::string& target) const;
    TOutcome WriteTarget(TEntryDecoder& decoder, const std::string& target);
    bool ReportBadData(std::uint32_t crc);
    bool SkipEntry(TSkipReason reason, const std::string& name);

    TUnArkvane& Component;
    TArchiveInput& Archive;
    TDestination Destination;
    TDataRanges Ranges;
    TProgress Progress;
    int Extracted = 0;

    int Index = 0; // of the entry at hand
    TZipHeaderInfo WorkHeader;
};
