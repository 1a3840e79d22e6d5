#include "zip/reading/Replacements.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

TReplacements::~TReplacements() {
    const std::scoped_lock lock(Mutex);
    Stopping = true;
    WorkAdded.notify_all();
}

void TReplacements::Add(int index, std::string target, std::unique_ptr<TPendingFile> file) {
    std::unique_lock lock(Mutex);
    JobFinished.wait(lock, [&] { return Unfinished < MostInHand && !IsInHand(target); });
    auto& job = Jobs.emplace_back(
        TJob{.Result = {.Index = index, .Target = std::move(target), .Committed = false, .Error = 0},
             .File = std::move(file)});
    ++Unfinished;
    try {
        if (Threads.size() < std::min(ThreadCount, Unfinished))
            Threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) { // the threads that there are will do
    }
    if (Threads.empty())
        Commit(job, lock);
    else
        WorkAdded.notify_one();
}

std::optional<TReplacements::TResult> TReplacements::TakeNext(bool wait) {
    std::unique_lock lock(Mutex);
    if (wait)
        JobFinished.wait(lock, [this] { return Jobs.empty() || Jobs.front().Finished; });
    if (Jobs.empty() || !Jobs.front().Finished)
        return std::nullopt;
    auto result = std::move(Jobs.front().Result);
    Jobs.pop_front();
    return result;
}

void TReplacements::Work() {
    std::unique_lock lock(Mutex);
    for (;;) {
        // A deque keeps its elements in place while others come and go at its ends.
        const auto job = std::ranges::find_if(Jobs, [](const TJob& each) { return !each.Started; });
        if (job == Jobs.end()) {
            if (Stopping)
                return;
            WorkAdded.wait(lock);
            continue;
        }
        Commit(*job, lock);
    }
}

void TReplacements::Commit(TJob& job, std::unique_lock<std::mutex>& lock) {
    job.Started = true;
    lock.unlock();
    job.Result.Committed = job.File->Commit();
    job.Result.Error = job.Result.Committed ? 0 : errno;
    job.File.reset(); // what failed is removed again
    lock.lock();
    job.Finished = true;
    --Unfinished;
    JobFinished.notify_all();
}

bool TReplacements::IsInHand(const std::string& target) const {
    return std::ranges::any_of(Jobs,
                               [&](const TJob& job) { return !job.Finished && job.Result.Target == target; });
}
