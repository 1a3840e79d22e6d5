// One run of UnZip: chooses the entries, and makes a file of each.
#pragma once

#include "zip/UnZipProperties.h"
#include "zip/reading/ArchiveDirectory.h"
#include "zip/reading/DataRanges.h"
#include "zip/reading/Destination.h"
#include "zip/reading/EntryDecoder.h"
#include "zip/reading/Replacements.h"

#include <deque>
#include <functional>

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
    // Replacing: it is whole, and takes the place of the file there once Replacements is done with it.
    enum class TWriteOutcome { Extracted, Replacing, BadData, NotCreated };

    TSelection Select() const;
    void UnZipSelection();
    void UnZipDirectory(const TEntryAtHand& entry);
    TEntryOutcome UnZipFile(const TEntryAtHand& entry);

    bool PasswordAccepted(const TEntryAtHand& entry, TEntryDecoder& decoder);
    bool AskForNewPassword(const TEntryAtHand& entry);
    bool MayOverwrite(const TEntryAtHand& entry, std::string& target);
    struct TTargetPlace {
        std::uint32_t Permissions;
        bool TakenByFile; // which the new one is to replace
    };
    // Nothing when no file may be put there.
    std::optional<TTargetPlace> PlaceFor(const TZipHeaderInfo& entry, const std::string& target) const;
    TWriteOutcome WriteTarget(const TEntryAtHand& entry, TEntryDecoder& decoder, const std::string& target);

    // The end, skip and bad CRC events come in the order of the entries: while a file is still taking the
    // place of another, what the entries behind it have to tell waits. Their start events do not.
    void InTurn(std::function<void()> report);
    // Tells what is due: every outcome up to the first file that is still taking its place; with wait, all.
    // Raises ECantWriteUCF for a file that the disk had no room for, and may then be called for the rest.
    void TellOutcomes(bool wait);
    // Before the user is asked anything about an entry, all before it have been told.
    void TellEarlierOutcomes() { TellOutcomes(true); }
    void TellReplaced(const TReplacements::TResult& result);
    void ReportExtracted(int index, const std::string& target);
    // Raises ECantWriteUCF where the reason was the disk.
    static TWriteOutcome NotCommitted(int error);
    TEntryOutcome ReportBadData(const TEntryAtHand& entry, std::uint32_t crc);
    TEntryOutcome SkipEntry(const TEntryAtHand& entry, TSkipReason reason, const std::string& name);

    void SortEntries(TZipSortMode mode);
    // In turn; TellSkipped tells it now, for an entry whose turn has come.
    void ReportSkipped(TSkipReason reason, const std::string& name, int fileIndex);
    void TellSkipped(TSkipReason reason, const std::string& name, int fileIndex);

    const TExtractionContext& Context;
    TUnZipProperties& Properties;
    TArchiveInput& Archive;
    TDestination Destination;
    TDataRanges Ranges;
    TProgress Progress;
    int ExtractedCount = 0;
    std::optional<TReplacements> Replacements; // from the first file that replaces another
    // In the order of the entries, from the first whose file is still taking its place; each a report, or
    // nothing for a file in Replacements, whose result tells.
    std::deque<std::function<void()>> Outcomes;
};
