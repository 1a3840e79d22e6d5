// The base of everything that a picture file can be loaded into.
#pragma once

#include "platform/ByteReader.h"

#include <functional>
#include <string>

enum class TProgressStage { psStarting, psRunning, psEnding };

struct TProgressRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

struct TProgress {
    TProgressStage Stage;
    int PercentDone;
    bool RedrawNow;
    TProgressRect Rect;
    std::string_view Message;
};

class TGraphic {
public:
    virtual ~TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() == 0 || Height() == 0; }

    // Reads the file into memory and loads from there. Raises EFOpenError, also for a file above 2 GiB.
    virtual void LoadFromFile(const std::string& fileName);
    // The stream begins with the picture's first byte, and need not outlive the call.
    virtual void LoadFromStream(TBytes stream) = 0;

    std::function<void(const TProgress&)> OnProgress; // must not throw

protected:
    void Progress(const TProgress& progress) const {
        if (OnProgress)
            OnProgress(progress);
    }
};
