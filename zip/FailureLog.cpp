#include "zip/FailureLog.h"

TFailureLog::TFailureLog(TArkvane& component) : Component(component) {
    OnSkippingFile = [this](TSkipReason reason, const std::string& name, int fileIndex, bool&) {
        NoteSkipped(reason, name, fileIndex);
    };
    OnBadCRC = [this](std::uint32_t, std::uint32_t, int fileIndex) {
        const auto& entry = Component.Entry(fileIndex);
        Noted.push_back(
            {entry.FullName(), entry.HasKnownMethod() ? "bad CRC" : "unknown compression method"});
    };
    OnUnZipComplete = [this](int) {
        if (Component.EntriesMissing())
            Noted.push_back({Component.ZipName(), "damaged archive, some entries are missing"});
    };
    OnNoSuchFile = [this](const std::string& name) { Noted.push_back({name, "no such file"}); };
    SwapHandlers();
}

void TFailureLog::SwapHandlers() {
    OnSkippingFile.swap(Component.OnSkippingFile);
    OnBadCRC.swap(Component.OnBadCRC);
    OnUnZipComplete.swap(Component.OnUnZipComplete);
    OnNoSuchFile.swap(Component.OnNoSuchFile);
}

void TFailureLog::NoteSkipped(TSkipReason reason, const std::string& name, int fileIndex) {
    using enum TSkipReason;
    if (reason == srNoOverwrite && fileIndex >= 0) // the user kept the file that was there
        return;
    Noted.push_back({name, ReasonText(reason)});
}

std::string TFailureLog::ReasonText(TSkipReason reason) const {
    using enum TSkipReason;
    switch (reason) {
    case srBadPassword:
        return Component.Password.empty() ? "encrypted" : "wrong password";
    case srNoOverwrite:
        return "its name is already in the archive";
    case srFileOpenError:
        return "cannot be read";
    case srFileCreateError:
        return "cannot be created";
    case srUnsupportedEncryption:
        return "its encryption is not supported";
    case srFileChanged:
        return "changed while it was packed";
    case srLinkToDirectory:
        return "is a link to a directory";
    case srNotAFile:
        return "is not a regular file";
    case srFileTooLarge:
        return "is 4 GiB or larger, more than a zip archive can hold";
    case srDamaged:
        return "damaged archive, its data overlaps another entry";
    case srBrokenLink:
        return "is a broken link";
    }
    return "";
}
