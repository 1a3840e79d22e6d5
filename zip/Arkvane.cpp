#include "zip/Arkvane.h"

#include "platform/PendingFile.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "zip/writing/Update.h"

void TArkvane::Assign(const TUnArkvane& source) {
    TUnArkvane::Assign(source);
    if (const auto* writer = dynamic_cast<const TArkvane*>(&source)) {
        TZipProperties::operator=(*writer);
        Paths = writer->Paths;
    }
}

void TArkvane::SetZipName(const std::string& value) {
    if (value != ZipName() && CommentsChanged()) {
        FilesList.clear();
        ProcessFiles();
    }
    TUnArkvane::SetZipName(value);
}

void TArkvane::SetStorePaths(bool value) {
    if (value)
        Paths.Stored = true;
    else
        Paths = {};
}

void TArkvane::SetRelativePaths(bool value) {
    if (value && !Paths.Relative)
        Paths.Stored = Recurse = true;
    Paths.Relative = value;
}

void TArkvane::SetStoreVolumes(bool value) {
    Paths.Stored |= value;
    Paths.WithVolumes = value;
}

int TArkvane::Zip() {
    const int count = ProcessFiles();
    if (OnZipComplete)
        OnZipComplete(count);
    return count;
}

int TArkvane::ProcessFiles() {
    if (Trim(ZipName()).empty())
        return 0;
    // Reading the old archive changes the multi-disk mode, and its entries are taken in archive order.
    const TScopeExit restore([this, sortMode = SortMode, multiMode = GetMultiMode()] {
        SortEntries(sortMode);
        SetMultiMode(multiMode);
        CloseZip();
        FilesList.clear();
    });
    if (PackLevel < 0 || PackLevel > 9)
        throw EZipRefused(Format("The pack level must be from 0 to 9, not %d", PackLevel));
    SortEntries(TZipSortMode::ByNone);

    const TUpdateContext context{
        .Reader = *this,
        .Writer = *this,
        .Loaded = Directory,
        .ZipName = ZipName(),
        .RootDir = RootDir(),
        .Password = Password,
        .FlushFilesOnClose = FlushFilesOnClose,
        .StorePaths = StorePaths(),
        .RelativePaths = RelativePaths(),
        .StoreVolumes = StoreVolumes(),
        .OpenZip = [this] { OpenZip(); },
        .ProcessMessages = [this] { ProcessMessages(); },
        .ReportSkipped = [this](TSkipReason reason,
                                const std::string& name) { return ReportSkipped(reason, name); },
        .GetNextDisk = OnGetNextDisk
                           ? [this](int nextDisk, std::string& name) { OnGetNextDisk(*this, nextDisk, name); }
                           : std::function<void(int, std::string&)>(),
    };
    TUpdate update(context, Archive);
    auto name = update.Run();
    ForgetArchive();
    ArchiveName = std::move(name);
    ArchiveState = FileInfo(ArchiveName);
    Directory = std::move(update.NewDirectory);
    Archive.CurrentDisk = Archive.LastDisk = Directory.EndCentral.ThisDisk;

    if (ResetArchiveBitOnZip)
        update.ClearArchiveBits();
    if (Dispose)
        update.DisposeFiles();
    if (GetMultiMode() != TMultiMode::mmNone && OnTotalPercentDone)
        OnTotalPercentDone(100);
    if (MultiZipInfo.SaveZipInfoOnFirstDisk && Archive.LastDisk > 0)
        WriteZipConfigFile();
    return update.Count;
}

// A copy of the directory, by which a set can be opened from its first disk. The set is whole without it.
void TArkvane::WriteZipConfigFile() {
    if (GetMultiMode() == TMultiMode::mmSpan)
        GetNextDisk(1);
    const THourglass hourglass;
    try {
        TPendingFile file(ZipConfigFileName(ZipName()));
        TOutputStream output(file.Stream);
        for (const auto& entry : Directory.Entries.InArchiveOrder())
            entry.SaveCentralToStream(output);
        Directory.EndCentral.SaveToStream(output);
        output.Finish(true);
        if (!file.Commit())
            throw EFCreateError(ZipConfigFileName(ZipName()), LastErrorText());
    } catch (const EFCreateError&) {
        User().MessageBox({.Text = "Unable to create Zip Configuration File to disk"});
    } catch (const Exception&) {
        User().MessageBox({.Text = "Unable to save Zip Configuration File to disk"});
    }
}
