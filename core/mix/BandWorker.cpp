#include "core/mix/BandWorker.h"

#include <new>
#include <system_error>
#include <utility>

namespace orva {

namespace {

// A thread that cannot be started lacks the memory of its stack.
std::thread started(std::function<void()> run)
{
    try {
        return std::thread(std::move(run));
    } catch (const std::system_error&) {
        throw std::bad_alloc();
    }
}

} // namespace

BandWorker::BandWorker() : thread_(started([this] { run(); })) {}

BandWorker::~BandWorker()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !job_; });
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BandWorker::Start(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
    }
    changed_.notify_all();
}

void BandWorker::Wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BandWorker::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return job_ || stopping_; });
        if (stopping_)
            return;
        lock.unlock();
        std::exception_ptr failure;
        try {
            job_();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        job_ = nullptr;
        changed_.notify_all();
    }
}

} // namespace orva
