// The directories on the way through one tree, kept open from one entry to the next: consecutive entries of a
// walk cost no fresh walk from the top, and the tree may lie deeper than any path can reach.
#pragma once

#include "platform/Files.h"

#include <optional>
#include <string_view>
#include <vector>

class TOpenDirectories {
public:
    // Steps below the root follow a link only when asked to: a walk of a source must never leave its tree.
    TOpenDirectories(const std::string& root, bool followLinks);

    // A directory below the root, named relative to it with "/" between the steps; the root itself for an
    // empty name. Nothing (-1, the reason in errno) when it cannot be reached. The handle belongs to this
    // object and holds until the next call.
    int Directory(std::string_view name);

    // The directory that holds the named entry, as Directory gives it.
    int Holder(std::string_view name);

    // A path to the entry for the calls that take paths: the plain one while it is short enough for them, and
    // past that a short one through the open handle of its directory, which holds until the next call. Empty
    // when its directory cannot be reached.
    std::string PathOf(std::string_view name);

private:
    struct TLevel {
        std::string Name;
        TFileId Id;         // taken when the handle is closed
        TFileHandle Handle; // closed for all but the root and the deepest levels
    };

    bool GoUpTo(std::size_t level);
    bool Push(std::string_view name, std::optional<TFileId> expected);

    std::string Root;
    bool FollowLinks;
    int RootError = 0;
    std::vector<TLevel> Levels; // the root, and the steps below it down to the last directory asked for
    std::size_t FirstOpen = 1;  // below the root, the levels from this one down are open
};

// A path that names a file through an open handle of the directory that holds it, or the directory itself
// for an empty name.
std::string PathThrough(int directory, std::string_view name);
