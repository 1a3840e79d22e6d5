// The directories on the way through one tree, kept open from one entry to the next: consecutive entries of a
// walk cost no fresh walk from the top, the tree may lie deeper than any path can reach, and no step is ever
// resolved again through a path that another program may have changed meanwhile.
#pragma once

#include "platform/Files.h"

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

class TOpenDirectories {
public:
    // How a step below the root is taken.
    enum class TSteps {
        Plain, // any directory, but never through a link
        Known  // only into a directory made known just before, and only while it is still that one
    };

    // What the walk found under a name.
    enum class TFound {
        Directory,
        Link, // to a directory
        Made  // a directory that the walk itself made, and so empty then
    };

    explicit TOpenDirectories(const std::string& root, TSteps steps = TSteps::Plain);
    // From a root that the caller holds, so that walks of one run all start in the same directory. Given the
    // moment that the run started, it tells which directories have stood where they are since then.
    explicit TOpenDirectories(const TFileHandle& root, TSteps steps = TSteps::Plain,
                              std::optional<TFileTime> runStart = std::nullopt);

    // The directory that the walk has just found or made under this name, and that the next step into it must
    // still find: a link is followed only when it was one here, and to the same directory. A walk enters each
    // directory right after looking at it, so one is known at a time. Of a link the caller tells whether its
    // way has stood since the run started (FollowLink); a directory is judged as it is entered.
    void Know(std::string_view name, TFileId id, TFound found, bool settled = false);

    // Whether the directory that the last call gave is one that the walk made.
    bool DeepestWasMade() const { return Levels.back().Found == TFound::Made; }

    // Whether the directory that the last call gave has stood where it is since the run started: the root
    // has, and a directory below when its parent has and it has not been renamed, exchanged or changed
    // since, as its status-change time tells when the walk first enters it, before the run writes there.
    // Only in such a directory can a link have been in place before the run.
    bool DeepestIsSettled() const { return Levels.back().Settled; }
    // Whether this directory has stood in that one since the run started: the walk found it so as it entered
    // it, or the caller, who knows more of the run, said so.
    bool KnowsHeld(TFileId id, TFileId holder) const {
        const auto found = Holders.find(id);
        return found != Holders.end() && found->second == holder;
    }
    void KnowHeld(TFileId id, TFileId holder) { Holders.emplace(id, holder); }

    // A directory below the root, named relative to it with "/" between the steps; the root itself for an
    // empty name. Nothing (-1, the reason in errno) when it cannot be reached, or is no longer what the walk
    // found there. The handle belongs to this object and holds until the next call.
    int Directory(std::string_view name);

    // The directory that holds the named entry, as Directory gives it.
    int Holder(std::string_view name);

private:
    struct TLevel {
        std::size_t End;                  // of its name in the way
        TFileId Id;                       // as known on the way down, or taken when the handle is closed
        TFound Found = TFound::Directory; // as the walk knew it, if it did
        TFileHandle Handle;               // closed for all but the root and the deepest levels
        bool Settled = false;             // as judged when the walk first entered it
    };
    struct TKnown {
        std::string Name;
        TFileId Id;
        TFound Found = TFound::Directory;
        std::optional<bool> Settled; // judged already, or to be judged on entering
    };

    bool GoUpTo(std::size_t level);
    bool Push(std::string_view name, const std::optional<TKnown>& expected);
    bool StepDown(std::string_view path, std::string_view name);
    std::string NameOf(std::size_t level) const;
    void Truncate(std::size_t levels);

    TSteps Steps;
    std::optional<TFileTime> RunStart;
    int RootError = 0;
    std::vector<TLevel> Levels; // the root, and the steps below it down to the last directory asked for
    std::string Way;            // the names of the steps, with "/" between them
    std::size_t FirstOpen = 1;  // below the root, the levels from this one down are open
    std::optional<TKnown> Next; // in the tree, with the path from the root
    std::map<TFileId, TFileId> Holders; // each directory known to have stood, and the one that held it
};

// Where the link leads, resolved a step at a time through handles, as a directory is wanted there; nothing
// when it leads nowhere (the reason in errno). Its way has stood since the given moment when the link and
// every further link that it meets are older, and each step on the way joins two directories of which one
// has not changed since, by their status-change times, which no program can set back, or joins a directory
// to the one that the caller knows (known(directory, holder)) to have held it since then, such as those that
// the walk came down through, whose times are its own writes'. Knowing a directory is not enough: one that
// has stood can be moved since, and a step to it from its new holder does not lead where it led.
struct TLinkWay {
    TFileInfo Target;
    TFileId Holder; // from which the last step reached it
    bool Settled = false;
};
std::optional<TLinkWay> FollowLink(int directory, const std::string& name, TFileTime since,
                                   const std::function<bool(TFileId, TFileId)>& known);

// A path that names a file through an open handle of the directory that holds it, or the directory itself
// for an empty name.
std::string PathThrough(int directory, std::string_view name);
