#include "cli/BatchQueue.h"

#include <algorithm>

namespace orva {

BatchQueue::BatchQueue(std::vector<std::uint64_t> estimates, std::uint64_t budget)
    : estimates_(std::move(estimates)), budget_(budget)
{
}

std::optional<std::size_t> BatchQueue::take()
{
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] {
        return next_ == estimates_.size() || running_ == 0 ||
               estimates_[next_] <= budget_ - std::min(inUse_, budget_);
    });
    if (next_ == estimates_.size())
        return std::nullopt;
    inUse_ += estimates_[next_];
    ++running_;
    return next_++;
}

void BatchQueue::finish(std::size_t index)
{
    {
        const std::lock_guard lock(mutex_);
        inUse_ -= estimates_[index];
        --running_;
    }
    finished_.notify_all();
}

} // namespace orva
