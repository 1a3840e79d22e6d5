// One run of UnZip: chooses the entries, and makes a file of each.
#pragma once

#include "zip/UnZipProperties.h"
#include "zip/reading/ArchiveDirectory.h"
#include "zip/reading/DataRanges.h"
#include "zip/reading/Destination.h"
#include "zip/reading/EntryDecoder.h"

// What one extraction reads of the reader, changes in it, and fires on it.
struct TExtractionContext {
    TUnZipProperties& Properties; // FilesList is emptied at the end
    TArchiveDirectory& Directory; // a multi-disk set is extracted in disk order
    std::string& Password;        // a new one from OnBadPassword stays
    TTargetRules Targets;
    TDecoderContext Decoding;
    bool FlushFilesOnClose = false;
};

class TExtraction {
public:
    TExtraction(const TExtractionContext& context, TArchiveInput& archive);

    // Gives the number of entries extracted.
    int UnZipFiles();

private:
    struct TSelection {
        std::vector<int> Indexes;
        int FileCount = 0;
        std::int64_t TotalBytes = 0;
    };
    // The entry at hand: its place in the sorted view, and a copy that no event handler can take away.
    struct TEntryAtHand {
        int Index;
        TZipHeaderInfo Header;
    };
    // Retry: the same entry once more, with a new password.
    enum class TEntryOutcome { Done, Retry };
    enum class TWriteOutcome { Extracted, BadData, NotCreated };

    TSelection Select() const;
    void UnZipSelection();
    void UnZipDirectory(const TEntryAtHand& entry);
    TEntryOutcome UnZipFile(const TEntryAtHand& entry);

    bool PasswordAccepted(const TEntryAtHand& entry, TEntryDecoder& decoder);
    bool AskForNewPassword(const TEntryAtHand& entry);
    bool MayOverwrite(const TEntryAtHand& entry, std::string& target) const;
    std::optional<std::uint32_t> PermissionsFor(const TZipHeaderInfo& entry, const std::string& target) const;
    TWriteOutcome WriteTarget(const TZipHeaderInfo& entry, TEntryDecoder& decoder, const std::string& target);
    TEntryOutcome ReportBadData(const TEntryAtHand& entry, std::uint32_t crc);
    TEntryOutcome SkipEntry(const TEntryAtHand& entry, TSkipReason reason, const std::string& name);

    void SortEntries(TZipSortMode mode);
    void ReportSkipped(TSkipReason reason, const std::string& name, int fileIndex) const;

    const TExtractionContext& Context;
    TUnZipProperties& Properties;
    TArchiveInput& Archive;
    TDestination Destination;
    TDataRanges Ranges;
    TProgress Progress;
    int Extracted = 0;
};
