#include "zip/reading/Extraction.h"

#include "platform/PendingFile.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "zip/Errors.h"
#include "zip/Match.h"

#include <algorithm>
#include <cerrno>
#include <unordered_set>

namespace {

// Tells whether FilesList asks for an entry.
std::function<bool(const std::string& name)> NameTest(const TUnZipProperties& component) {
    if (component.DoAll)
        return [](const std::string&) { return true; };
    auto lines = component.FilesList;
    if (component.ExactNames)
        return [names = std::unordered_set(lines.begin(), lines.end())](const std::string& name) {
            return names.contains(name);
        };
    std::ranges::transform(lines, lines.begin(), FoldCase);
    return [lines](const std::string& name) {
        const auto folded = FoldCase(name);
        return std::ranges::any_of(lines, [&](const auto& line) { return IsMatch(line, folded); });
    };
}

} // namespace

TExtraction::TExtraction(const TExtractionContext& context, TArchiveInput& archive)
    : Context(context), Properties(context.Properties), Archive(archive),
      Destination(context.Targets.DestDir),
      Ranges(context.Directory.Entries.Count(),
             [&context](int index) -> const TZipHeaderInfo& { return context.Directory.Entries.Get(index); }),
      Progress(Properties.OnFilePercentDone, Properties.OnTotalPercentDone) {}

int TExtraction::UnZipFiles() {
    // In any other order, the user would have to swap disks for every entry.
    const auto sortMode = Properties.SortMode;
    const bool inDiskOrder = Archive.LastDisk > 0;
    if (inDiskOrder)
        SortEntries(TZipSortMode::ByNone);

    std::exception_ptr failure;
    try {
        UnZipSelection();
    } catch (...) {
        failure = std::current_exception();
    }
    // The files that were whole take their places whatever ended the run, and are all told of. The first
    // failure is the one to tell.
    for (bool told = false; !told;) {
        try {
            TellOutcomes(true);
            told = true;
        } catch (...) {
            failure = failure ? failure : std::current_exception();
        }
    }

    Properties.FilesList.clear();
    if (inDiskOrder)
        SortEntries(sortMode);
    if (Properties.OnUnZipComplete)
        Properties.OnUnZipComplete(ExtractedCount);
    if (failure)
        std::rethrow_exception(failure);
    return ExtractedCount;
}

TExtraction::TSelection TExtraction::Select() const {
    const auto wanted = NameTest(Properties);
    const auto& entries = Context.Directory.Entries;
    TSelection selection;
    for (int index = 0; index < entries.Count(); ++index) {
        const auto& entry = entries.Get(index);
        const bool idle = entry.IsDirectory() && !Properties.RecreateDirs && !Properties.DoAll;
        if (idle || !wanted(entry.FullName()))
            continue;
        selection.Indexes.push_back(index);
        if (!entry.IsDirectory()) {
            ++selection.FileCount;
            selection.TotalBytes += entry.UncompressedSize;
        }
    }
    return selection;
}

void TExtraction::UnZipSelection() {
    const auto selection = Select();
    Progress.TotalBytes = selection.TotalBytes;
    bool stopNow = false;
    if (Properties.OnStartUnZipInfo)
        Properties.OnStartUnZipInfo(selection.FileCount, selection.TotalBytes, stopNow);
    if (stopNow || selection.FileCount == 0)
        return;

    for (const int index : selection.Indexes) {
        const TEntryAtHand entry{index, Context.Directory.Entries.Get(index)};
        if (entry.Header.IsDirectory())
            UnZipDirectory(entry);
        else
            while (UnZipFile(entry) == TEntryOutcome::Retry)
                continue;
        Destination.RemoveNewDirectories();
        TellOutcomes(false);
    }
}

void TExtraction::UnZipDirectory(const TEntryAtHand& entry) {
    const auto target = BuildDestName(Context.Targets, entry.Header);
    if (Destination.MakeDirectoryOf(target)) {
        Destination.KeepNewDirectories();
        ++ExtractedCount;
    } else {
        ReportSkipped(TSkipReason::srFileCreateError, target, entry.Index);
    }
}

TExtraction::TEntryOutcome TExtraction::UnZipFile(const TEntryAtHand& entry) {
    const auto& header = entry.Header;
    TEntryDecoder decoder(Context.Decoding, Archive, header);
    if (const auto dataStart = decoder.DataStart(); dataStart && Ranges.Overlaps(header, *dataStart))
        return SkipEntry(entry, TSkipReason::srDamaged, header.FullName());
    auto target = BuildDestName(Context.Targets, header);
    bool skip = false;
    if (Properties.OnStartUnZip)
        Properties.OnStartUnZip(entry.Index, target, skip);
    if (skip)
        return TEntryOutcome::Done;
    // No password would make such an entry readable, so none is asked for.
    if (header.Encrypted() && !header.HasKnownEncryption())
        return SkipEntry(entry, TSkipReason::srUnsupportedEncryption, header.FullName());
    if (!PasswordAccepted(entry, decoder))
        return SkipEntry(entry, TSkipReason::srBadPassword, header.FullName());
    if (!MayOverwrite(entry, target))
        return SkipEntry(entry, TSkipReason::srNoOverwrite, target);

    const auto outcome = WriteTarget(entry, decoder, target);
    if (outcome == TWriteOutcome::NotCreated)
        return SkipEntry(entry, TSkipReason::srFileCreateError, target);
    if (outcome == TWriteOutcome::BadData)
        return ReportBadData(entry, decoder.Crc());
    Destination.KeepNewDirectories();
    if (outcome == TWriteOutcome::Extracted)
        InTurn([this, index = entry.Index, target] { ReportExtracted(index, target); });
    return TEntryOutcome::Done;
}

void TExtraction::ReportExtracted(int index, const std::string& target) {
    ++ExtractedCount;
    if (Properties.OnEndUnZip)
        Properties.OnEndUnZip(index, target);
}

void TExtraction::InTurn(std::function<void()> report) {
    if (Outcomes.empty())
        report();
    else
        Outcomes.push_back(std::move(report));
}

void TExtraction::TellOutcomes(bool wait) {
    while (!Outcomes.empty()) {
        std::optional<TReplacements::TResult> replaced;
        if (!Outcomes.front() && !(replaced = Replacements->TakeNext(wait)))
            return;
        // Off the queue first, so that nothing is told twice whatever a handler raises.
        const auto report = std::move(Outcomes.front());
        Outcomes.pop_front();
        if (replaced)
            TellReplaced(*replaced);
        else
            report();
    }
}

void TExtraction::TellReplaced(const TReplacements::TResult& result) {
    if (result.Committed) {
        ReportExtracted(result.Index, result.Target);
        return;
    }
    NotCommitted(result.Error);
    // Its turn has come: the entries behind it wait for this.
    Progress.TotalBytes -= Context.Directory.Entries.Get(result.Index).UncompressedSize;
    TellSkipped(TSkipReason::srFileCreateError, result.Target, result.Index);
}

bool TExtraction::PasswordAccepted(const TEntryAtHand& entry, TEntryDecoder& decoder) {
    while (entry.Header.Encrypted() && !decoder.TestPassword(Context.Password))
        if (!AskForNewPassword(entry))
            return false;
    return true;
}

bool TExtraction::AskForNewPassword(const TEntryAtHand& entry) {
    TellEarlierOutcomes();
    auto password = Context.Password;
    if (Properties.OnBadPassword)
        Properties.OnBadPassword(entry.Index, password);
    return std::exchange(Context.Password, password) != password;
}

bool TExtraction::MayOverwrite(const TEntryAtHand& entry, std::string& target) {
    using enum TUZOverwriteMode;
    const auto mode = Properties.OverwriteMode;
    const auto existing = mode == Always ? std::nullopt : LinkInfo(target);
    if (!existing || existing->IsDirectory())
        return true;

    if (mode == Prompt) {
        TellEarlierOutcomes();
        if (Properties.OnPromptForOverwrite) {
            bool overWriteIt = false;
            Properties.OnPromptForOverwrite(overWriteIt, entry.Index, target);
            return overWriteIt;
        }
        return User().MessageBox(
                   {.Text = "Replace existing file " + VisibleText(entry.Header.FileName()) + "?",
                    .Title = "File Exists Alert",
                    .Buttons = {TAnswer::Yes, TAnswer::No}}) == TAnswer::Yes;
    }

    const auto age = FixDosDateTime(entry.Header.DosDateTime) <=> ToDosDateTime(existing->WriteTime);
    return (mode == ifNewer && std::is_gt(age)) || (mode == ifOlder && std::is_lt(age));
}

std::optional<TExtraction::TTargetPlace> TExtraction::PlaceFor(const TZipHeaderInfo& entry,
                                                               const std::string& target) const {
    const auto existing = LinkInfo(target);
    const bool free = existing ? existing->IsLink() : errno == ENOENT;
    if (!free && !(existing && existing->IsFile() && (Properties.ReplaceReadOnly || !IsReadOnly(*existing))))
        return std::nullopt;
    if (Properties.RetainAttributes)
        return TTargetPlace{PermissionsOf(entry.ExternalAttributes), !free};
    // New content does not make a private file public.
    return TTargetPlace{free ? 0666 : (existing->Mode & 0777) | 0200, !free};
}

TExtraction::TWriteOutcome TExtraction::WriteTarget(const TEntryAtHand& entryAtHand, TEntryDecoder& decoder,
                                                    const std::string& target) {
    const auto& entry = entryAtHand.Header;
    const auto place = Destination.MakeDirectoryOf(target) ? PlaceFor(entry, target) : std::nullopt;
    if (!place)
        return TWriteOutcome::NotCreated;
    if (!entry.HasKnownMethod()) {
        TellEarlierOutcomes();
        User().MessageBox({.Text = "Unknown Compression Method", .Title = "Zip Error"});
        return TWriteOutcome::BadData;
    }

    // Written beside the target and renamed, so a bad entry never costs the user the old file.
    std::unique_ptr<TPendingFile> file;
    try {
        file = std::make_unique<TPendingFile>(target, place->Permissions);
    } catch (const EFCreateError&) {
        return TWriteOutcome::NotCreated;
    }
    TS_BufferStream output(file->Stream);
    if (!decoder.Decode(output, Progress))
        return TWriteOutcome::BadData;
    if (!output.FlushBuffer() || (Context.FlushFilesOnClose && !file->Stream.Flush(true)))
        throw ECantWriteUCF();
    file->Stream.SetWriteTime(DosToFileTime(entry.DosDateTime));
    if (place->TakenByFile) {
        if (!Replacements)
            Replacements.emplace();
        Replacements->Add(entryAtHand.Index, target, std::move(file));
        Outcomes.emplace_back(); // told by the result of its rename
        return TWriteOutcome::Replacing;
    }
    if (file->Commit())
        return TWriteOutcome::Extracted;
    return NotCommitted(errno);
}

// Some file systems report a failed write only at the close. Anything else is about the name.
TExtraction::TWriteOutcome TExtraction::NotCommitted(int error) {
    if (error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO)
        throw ECantWriteUCF();
    return TWriteOutcome::NotCreated;
}

// With an encrypted entry of a method that we know, the likelier cause is a wrong password that got past
// the check byte. No password makes an unknown method readable.
TExtraction::TEntryOutcome TExtraction::ReportBadData(const TEntryAtHand& entry, std::uint32_t crc) {
    const auto& header = entry.Header;
    if (!header.Encrypted() || !header.HasKnownMethod()) {
        InTurn([this, crc, stored = header.Crc32, index = entry.Index] {
            if (Properties.OnBadCRC)
                Properties.OnBadCRC(crc, stored, index);
        });
        return TEntryOutcome::Done;
    }
    if (AskForNewPassword(entry))
        return TEntryOutcome::Retry;
    ReportSkipped(TSkipReason::srBadPassword, header.FullName(), entry.Index);
    return TEntryOutcome::Done;
}

// Takes the entry off the total, so that the percentage still reaches 100.
TExtraction::TEntryOutcome TExtraction::SkipEntry(const TEntryAtHand& entry, TSkipReason reason,
                                                  const std::string& name) {
    ReportSkipped(reason, name, entry.Index);
    Progress.TotalBytes -= entry.Header.UncompressedSize;
    return TEntryOutcome::Done;
}

void TExtraction::SortEntries(TZipSortMode mode) {
    Context.Directory.Entries.Sort(mode);
    Properties.SortMode = mode;
}

void TExtraction::ReportSkipped(TSkipReason reason, const std::string& name, int fileIndex) {
    InTurn([this, reason, name, fileIndex] { TellSkipped(reason, name, fileIndex); });
}

void TExtraction::TellSkipped(TSkipReason reason, const std::string& name, int fileIndex) {
    bool retry = false; // only the writer takes a retry
    if (Properties.OnSkippingFile)
        Properties.OnSkippingFile(reason, name, fileIndex, retry);
}
