#include "zip/writing/SourceList.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/Volumes.h"
#include "zip/DirSearch.h"
#include "zip/Match.h"

#include <algorithm>
#include <cerrno>
#include <unordered_set>

namespace {

bool IsListed(const std::vector<std::string>& patterns, const std::string& name) {
    return std::ranges::any_of(patterns, [&name](const std::string& pattern) {
        const bool hasPath = pattern.find('/') != std::string::npos;
        return IsMatch(FoldCase(pattern), FoldCase(hasPath ? name : ExtractFileName(name)));
    });
}

class TExpansion {
public:
    explicit TExpansion(const TUpdateContext& context)
        : Context(context), Archive(FileInfo(context.ZipName)) {
        if (Context.Writer.ZipAction == TZipAction::zaFreshen)
            for (const auto& entry : Context.Loaded.Entries.InArchiveOrder())
                LoadedNames.insert(entry.SourceName());
    }

    std::vector<TSource> Run() && {
        for (const auto& line : std::vector(Context.Reader.FilesList)) {
            if (Context.Reader.ExactNames)
                TakeExactName(line);
            else
                TakeLine(line);
        }
        for (const auto& walk : Walks)
            Walk(walk);
        return std::move(Sources);
    }

private:
    struct TWalk {
        std::string Folder;
        std::string Pattern;
        bool Recurse;
    };

    void TakeExactName(const std::string& line) {
        const auto name = line.starts_with('/') ? line : Context.RootDir + line;
        if (DirectoryExists(name) && !LinkInfo(name).value_or(TFileInfo()).IsLink())
            Walks.push_back({name, "*", true});
        else
            TakePlainName(name);
    }

    void TakeLine(const std::string& line) {
        if (line.ends_with('/'))
            Sources.push_back(SourceOf(line));
        else if (!HasWildcardChars(line) || LinkInfo(InRootDir(line)))
            TakePlainName(InRootDir(line));
        else
            TakeWildcardLine(line);
    }

    void TakePlainName(const std::string& name) {
        if (IsExcluded(name))
            return;
        if (IsMissing(name)) {
            if (Context.Writer.OnNoSuchFile)
                Context.Writer.OnNoSuchFile(name);
        } else if (NotAFileReason(name) == TSkipReason::srLinkToDirectory) { // left out as in a walk
            Context.ReportSkipped(TSkipReason::srLinkToDirectory, name);
        } else {
            AddIfWanted(SourceOf(name));
        }
    }

    void TakeWildcardLine(const std::string& line) {
        const bool hasPrefix = (line[0] == '>' || line[0] == '|') && !DirectoryExists(ExtractFilePath(line));
        const auto rest = line.substr(hasPrefix ? 1 : 0);
        const bool recurse = hasPrefix ? line[0] == '>' : Context.Writer.Recurse;
        Walks.push_back({ExtractFilePath(InRootDir(rest)), ExtractFileName(rest), recurse});
    }

    void Walk(const TWalk& walk) {
        using enum TFoundName::TKind;
        for (TDirSearch search(walk.Folder, walk.Pattern, walk.Recurse);
             const auto found = search.NextName();) {
            Context.ProcessMessages();
            if (found->Kind == Directory && Context.Writer.AddDirEntriesOnRecurse)
                Sources.push_back(SourceOf(found->Name));
            if (found->Kind == Directory || IsExcluded(found->Name))
                continue;
            if (found->Kind == Unreadable)
                Context.ReportSkipped(TSkipReason::srFileOpenError, found->Name);
            else if (found->Kind == LinkToDirectory)
                Context.ReportSkipped(TSkipReason::srLinkToDirectory, found->Name);
            else if (auto source = SourceOf(found->Name); !IsTheArchive(source))
                AddIfWanted(std::move(source));
        }
    }

    void AddIfWanted(TSource source) {
        if (Context.Writer.SkipIfArchiveBitNotSet && source.Info &&
            !(FileAttributes(source.Name, *source.Info) & faArchive))
            return;
        if (Context.Writer.ZipAction != TZipAction::zaFreshen || LoadedNames.contains(source.EntryName))
            Sources.push_back(std::move(source));
    }

    std::string InRootDir(const std::string& line) const {
        return line.find('/') == std::string::npos ? Context.RootDir + line : line;
    }

    bool IsExcluded(const std::string& name) const { return IsListed(Context.Writer.ExcludeList, name); }
    bool IsTheArchive(const TSource& source) const {
        return Archive && source.Info && source.Info->Id == Archive->Id;
    }

    TSource SourceOf(const std::string& name) const {
        return {name, StoredPathOf(name) + ExtractFileName(name), FileInfo(name)};
    }

    std::string StoredPathOf(const std::string& name) const {
        auto path = Context.StorePaths ? ExtractFilePath(name) : "";
        if (Context.RelativePaths && path.starts_with(Context.RootDir))
            path.erase(0, Context.RootDir.size());
        if (!Context.StoreVolumes && path.starts_with('/'))
            path.erase(0, path.find_first_not_of('/', DriveLength(path)));
        return path;
    }

    std::size_t DriveLength(const std::string& path) const {
        std::size_t length = 0;
        for (const auto& drive : Drives)
            if (path.starts_with(WithTrailingSlash(drive.MountPoint)))
                length = std::max(length, drive.MountPoint.size());
        return length;
    }

    const TUpdateContext& Context;
    const std::optional<TFileInfo> Archive;
    const std::vector<TVolume> Drives = Volumes().List();
    std::unordered_set<std::string> LoadedNames;
    std::vector<TWalk> Walks;
    std::vector<TSource> Sources;
};

} // namespace

std::vector<TSource> ExpandFilesList(const TUpdateContext& context) {
    return TExpansion(context).Run();
}

bool IsMissing(const std::string& name) {
    return !LinkInfo(name) && (errno == ENOENT || errno == ENOTDIR);
}

std::optional<TSkipReason> NotAFileReason(const std::string& name) {
    const auto info = FileInfo(name);
    if (!info) {
        const bool targetMissing = errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
        return targetMissing && LinkInfo(name).value_or(TFileInfo()).IsLink()
                   ? std::optional(TSkipReason::srBrokenLink)
                   : std::nullopt;
    }
    if (info->IsFile())
        return std::nullopt;
    return info->IsDirectory() && LinkInfo(name).value_or(TFileInfo()).IsLink()
               ? TSkipReason::srLinkToDirectory
               : TSkipReason::srNotAFile;
}

bool IsSameState(const TFileInfo& now, const TFileInfo& then) {
    return now.Id == then.Id && now.Size == then.Size && now.WriteTime == then.WriteTime;
}

bool IsNoCompress(const TZipProperties& properties, const std::string& name) {
    return IsListed(properties.NoCompressList, name);
}
