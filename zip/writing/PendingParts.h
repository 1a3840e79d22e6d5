// The parts of a block set, written without their names, which they all take together at the end: a
// failure or a kill at any moment leaves either none of them under its name or the whole set.
#pragma once

#include "platform/Streams.h"

#include <memory>
#include <vector>

class TPendingParts {
public:
    TPendingParts() = default;
    TPendingParts(const TPendingParts&) = delete;
    TPendingParts& operator=(const TPendingParts&) = delete;
    // Removes what has not been named.
    ~TPendingParts();

    // A new part in the directory of its name. Raises EFCreateError.
    TFileStream& Add(const std::string& name);

    // Names every part, the last one last; a sole part takes soleName instead of its own. A part takes the
    // place of a file of its name. Raises EFCreateError and leaves no part named.
    void Commit(const std::string& soleName);

private:
    struct TPart {
        std::string Name;
        std::string PendingName; // where it has to have one meanwhile; empty for a file without a name
        std::string SpareName;   // through which a file without a name replaces another
        std::string OpenFile;    // the file without a name, as the process sees it
        TFileStream File{TFileHandle()};
    };

    std::vector<std::unique_ptr<TPart>> Parts;
};

// A file that is never seen in the directory, and so cannot be left behind; where the file system cannot
// make such a file, one that is removed at once. Raises EFCreateError.
TFileStream UnnamedFile(const std::string& directory, std::string_view prefix);
