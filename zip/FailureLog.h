// Notes the files that a run could not extract or pack. The component only fires events about them and
// goes on, so without a listener such a run looks like a success.
#pragma once

#include "zip/Arkvane.h"

struct TZipFailure {
    std::string Name;
    std::string Reason; // a few words for the user, in lower case

    bool operator==(const TZipFailure&) const = default;
};

// While it lives it holds the component's OnSkippingFile, OnBadCRC, OnUnZipComplete and OnNoSuchFile.
// An overwrite that the user declined is no failure. Entries lost from a damaged archive have no names,
// and so are one failure under the archive's.
class TFailureLog {
public:
    explicit TFailureLog(TArkvane& component);
    TFailureLog(const TFailureLog&) = delete;
    TFailureLog& operator=(const TFailureLog&) = delete;
    ~TFailureLog() { SwapHandlers(); }

    const std::vector<TZipFailure>& Failures() const { return Noted; }

private:
    void SwapHandlers();
    void NoteSkipped(TSkipReason reason, const std::string& name, int fileIndex);
    std::string ReasonText(TSkipReason reason) const;

    TArkvane& Component;
    std::vector<TZipFailure> Noted;

    // The component's own handlers, while it has ours.
    TSkippingFile OnSkippingFile;
    TBadCRC OnBadCRC;
    TUnZipComplete OnUnZipComplete;
    TNoSuchFileEvent OnNoSuchFile;
};
