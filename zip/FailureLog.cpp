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
    switch (reason) {
    case TSkipReason::srBadPassword:
        Noted.push_back({name, Component.Password.empty() ? "encrypted" : "wrong password"});
        break;
    case TSkipReason::srNoOverwrite:
        if (fileIndex < 0)
            Noted.push_back({name, "its name is already in the archive"});
        break;
    case TSkipReason::srFileOpenError:
        Noted.push_back({name, "cannot be read"});
        break;
    case TSkipReason::srFileCreateError:
        Noted.push_back({name, "cannot be created"});
        break;
    }
}
