#include "zip/writing/SingleOutput.h"

#include "zip/Errors.h"

#include <filesystem>

#include <unistd.h>

namespace {

// The file at the end of the links need not exist yet.
std::string WritableTarget(std::filesystem::path path) {
    constexpr int mostLinks = 40;
    for (int links = 0; links < mostLinks && LinkInfo(path).value_or(TFileInfo()).IsLink(); ++links)
        path = path.parent_path() / std::filesystem::read_symlink(path);

    const auto existing = LinkInfo(path);
    if (existing && !existing->IsFile())
        throw EFCreateError(path, "Not a regular file");
    if (existing && IsReadOnly(*existing))
        throw EFCreateError(path, "The file is read-only");
    return path;
}

} // namespace

TSingleOutput::TSingleOutput(const std::string& zipName, bool toDisk)
    : ZipName(zipName), Target(WritableTarget(zipName)), Replaces(FileExists(Target)),
      ToDisk(toDisk || Replaces), File(Target, Replaces ? 0600 : 0666) {}

TStream& TSingleOutput::BeginData(const TZipHeaderInfo& entry) {
    entry.SaveLocalToStream(Output);
    return Output;
}

void TSingleOutput::EndData(const TZipHeaderInfo& entry) {
    const auto end = Output.Position();
    Output.Seek(entry.LocalHeaderOffset);
    entry.SaveLocalToStream(Output);
    Output.Seek(end);
}

void TSingleOutput::DropData(const TZipHeaderInfo& entry) {
    Output.Seek(entry.LocalHeaderOffset);
    Dropped = true;
}

std::string TSingleOutput::Commit() {
    File.TakeOverPermissions();
    if (Dropped) {
        const auto end = Output.Position();
        Output.Finish(false);
        if (ftruncate(File.Stream.Handle.Get(), static_cast<off_t>(end)) != 0)
            throw ENotEnoughRoom();
    }
    Output.Finish(ToDisk);
    ReplaceArchive();
    return ZipName;
}

void TSingleOutput::ReplaceArchive() {
    if (!File.Commit())
        throw EFCreateError(Target, LastErrorText());
    if (ToDisk && !FlushDirectoryOf(Target))
        throw ENotEnoughRoom();
}
