#include "zip/UnArkvane.h"

#include "platform/Paths.h"
#include "platform/ScopeExit.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "platform/Volumes.h"
#include "zip/reading/DirectoryReader.h"
#include "zip/reading/Extraction.h"

namespace {

std::string ChooseZipFile(const std::string& proposal) {
    const auto directory = ExtractFilePath(proposal);
    auto chosen = User().ChooseFile({
        .Title = "Open a Zip File",
        .Filter =
            "Zip Files (*.ZIP)|*.zip|SFX Files (*.EXE)|*.exe|Jar Files (*.JAR)|*.jar|All Files (*.*)|*.*",
        .InitialDir = DirectoryExists(directory) ? directory : "/",
        .MayBeNew = true, // the writer makes it
    });
    if (!chosen)
        throw EUserCanceled("User canceled setting zip file name.");
    return std::move(*chosen);
}

std::string ChooseDestDir(const std::string& proposal) {
    auto chosen = User().ChooseDirectory(DirectoryExists(proposal) ? proposal : GetCurrentDir());
    if (!chosen)
        throw EUserCanceled("User canceled Set Desination Directory");
    return std::move(*chosen);
}

} // namespace

void DefaultGetNextDisk(TUnArkvane& sender, int nextDisk, std::string& name) {
    if (sender.GetMultiMode() != TMultiMode::mmSpan)
        name = BlockPartName(name, nextDisk);
    else if (User().MessageBox({.Text = Format("Please insert disk %d of the multi-disk set.", nextDisk),
                                .Buttons = {TAnswer::Ok, TAnswer::Cancel}}) != TAnswer::Ok)
        name.clear();
}

void TUnArkvane::Assign(const TUnArkvane& source) {
    TUnZipProperties::operator=(source);
    OnGetNextDisk = source.OnGetNextDisk;
    ArchiveName = source.ArchiveName;
    Destination = source.Destination;
    Root = source.Root;
}

void TUnArkvane::SetZipName(const std::string& value) {
    if (value == ArchiveName)
        return;
    ArchiveName = value.ends_with('?') ? ChooseZipFile(value) : value;
    ForgetArchive();
}

void TUnArkvane::SetDestDir(const std::string& value) {
    Destination = value == "?" ? ChooseDestDir(Destination) : value;
    if (Destination.ends_with('/') && Destination != "/")
        Destination.pop_back();
}

void TUnArkvane::SetRootDir(const std::string& value) {
    Root = WithTrailingSlash(value);
}

void TUnArkvane::ReadZip() {
    const THourglass hourglass;
    for (;;) {
        try {
            OpenZip();
            return CloseZip();
        } catch (const EIncompleteZip&) {
            Archive.Close();
            // A handler has its say in every attempt: it can have another disk put in, or change the mode.
            if (!OnInCompleteZip)
                return;
        } catch (...) {
            ClearZip();
            throw;
        }
    }
}

int TUnArkvane::UnZip() {
    const TScopeExit cleanUp([this] {
        FilesList.clear();
        CloseZip();
    });
    OpenZip();
    const TExtractionContext context{
        .Properties = *this,
        .Directory = Directory,
        .Password = Password,
        .Targets = {.DestDir = DestDir(), .RootDir = RootDir(), .RecreateDirs = RecreateDirs},
        .Decoding = {.ProcessMessages = [this] { ProcessMessages(); },
                     .ReadsOnToNextDisk = bool(OnGetNextDisk)},
        .FlushFilesOnClose = FlushFilesOnClose,
    };
    return TExtraction(context, Archive).UnZipFiles();
}

void TUnArkvane::OpenZip() {
    if (!Archive.IsOpen() || Archive.State() != FileInfo(ArchiveName))
        Archive.Open(ArchiveName);
    if (!ArchiveState || ArchiveState != Archive.State())
        LoadDirectory();
}

void TUnArkvane::CloseZip() {
    if (!KeepZipOpen)
        Archive.Close();
}

void TUnArkvane::ClearZip() {
    ForgetArchive();
    SetMultiMode(TMultiMode::mmNone);
    ArchiveName.clear();
}

void TUnArkvane::GetNextDisk(int nextDisk) {
    Archive.Close();
    auto name = ArchiveName;
    for (std::string lastAnswer; OnGetNextDisk; lastAnswer = name) {
        OnGetNextDisk(*this, nextDisk, name);
        if (name.empty())
            break;
        if (CheckDiskLabel(name, nextDisk) && FileExists(name)) {
            Archive.Open(name);
            Archive.CurrentDisk = nextDisk - 1;
            ArchiveName = name;
            ArchiveState = Archive.State();
            return;
        }
        // Only where disks are swapped can the same answer mean something new.
        if (name == lastAnswer && GetMultiMode() != TMultiMode::mmSpan)
            throw EMissingPart(
                Format("Cannot find %s, part %d of the multi-disk set", VisibleText(name).c_str(), nextDisk));
    }
    throw EUserCanceled("User canceled loading new disk.");
}

TLocalTime TUnArkvane::EntryDateTime(int index) const {
    const auto time = ReadDosDateTime(Entry(index).DosDateTime);
    return time ? *time : *ReadDosDateTime(DosNow());
}

void TUnArkvane::SortEntries(TZipSortMode mode) {
    Directory.Entries.Sort(mode);
    SortMode = mode;
}

void TUnArkvane::SetEntryComment(int index, const std::string& text) {
    if (std::exchange(Directory.Entries.Get(index).FileComment, text) != text)
        Directory.CommentsChanged = true;
}

void TUnArkvane::SetZipComment(const std::string& text) {
    if (std::exchange(Directory.EndCentral.ZipCommentText, text) != text)
        Directory.CommentsChanged = true;
}

void TUnArkvane::ProcessMessages() const {
    if (DoProcessMessages)
        User().ProcessMessages();
}

bool TUnArkvane::ReportSkipped(TSkipReason reason, const std::string& name, int fileIndex) const {
    bool retry = false;
    if (OnSkippingFile)
        OnSkippingFile(reason, name, fileIndex, retry);
    return retry;
}

void TUnArkvane::ForgetArchive() {
    Archive.Close();
    Directory = {};
    ArchiveState.reset();
}

void TUnArkvane::LoadDirectory() {
    // A comment given before any directory was read is meant for this archive; changes to the directory
    // of a file that has since been replaced are not.
    const auto before = std::exchange(Directory, {});
    const bool keepComment = before.CommentsChanged && !ArchiveState;
    try {
        const TDirectoryContext context{
            .Scan = {.ZipName = ArchiveName, .ProcessMessages = [this] { ProcessMessages(); }},
            .IncompleteZipMode = IncompleteZipMode,
            .OnInCompleteZip = OnInCompleteZip,
            .SetMultiMode = [this](TMultiMode mode) { SetMultiMode(mode); },
        };
        Directory = ReadZipDirectory(context, Archive);
    } catch (const EBadZipFile&) {
        ClearZip();
        throw;
    } catch (...) {
        ArchiveState.reset();
        throw;
    }
    ArchiveState = Archive.State();
    if (keepComment)
        SetZipComment(before.EndCentral.ZipCommentText);
    SortEntries(SortMode);
}

bool TUnArkvane::CheckDiskLabel(const std::string& name, int diskNumber) const {
    constexpr std::size_t labelLength = 11;
    if (!GetCheckDiskLabels() || GetMultiMode() != TMultiMode::mmSpan)
        return true;
    const auto label = Volumes().LabelOf(Volumes().VolumeOf(name));
    return label.substr(0, labelLength).ends_with(Format("%03d", diskNumber));
}
