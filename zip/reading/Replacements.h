// Extracted files that take the place of older ones, given their names on threads of their own. Before it
// lets a file take another's place, the file system may write it out and free the old one's blocks, and
// waiting for that file by file is most of the time of an unpack over an earlier one.
#pragma once

#include "platform/PendingFile.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class TReplacements {
public:
    struct TResult {
        int Index;
        std::string Target;
        bool Committed;
        int Error; // the errno of a failed commit
    };

    TReplacements() = default;
    TReplacements(const TReplacements&) = delete;
    TReplacements& operator=(const TReplacements&) = delete;
    // Commits what is still to commit, and ends the threads.
    ~TReplacements();

    // The file is whole. Waits while too many are in hand, or while another for the same target is, so that
    // the last of the same name wins as it would in turn.
    void Add(int index, std::string target, std::unique_ptr<TPendingFile> file);
    // The result of the first file added and not yet taken, once it is finished; with wait, as soon as it
    // is. Nothing when it is not finished, or when no file is left to take.
    std::optional<TResult> TakeNext(bool wait);

private:
    struct TJob {
        TResult Result;
        std::unique_ptr<TPendingFile> File;
        bool Started = false, Finished = false;
    };
    static constexpr std::size_t ThreadCount = 4, MostInHand = 64;

    void Work();
    // With the lock held, which it lets go of while the file takes its place.
    void Commit(TJob& job, std::unique_lock<std::mutex>& lock);
    bool IsInHand(const std::string& target) const;

    std::mutex Mutex;
    std::condition_variable WorkAdded, JobFinished;
    std::deque<TJob> Jobs; // in the order added, until taken
    std::size_t Unfinished = 0;
    bool Stopping = false;
    std::vector<std::jthread> Threads; // last, to be joined before the rest goes
};
