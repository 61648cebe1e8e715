#include "core/mix/SourceReader.h"

#include <utility>

namespace orva {

SourceReader::SourceReader(RowSource& source) : source_(source), thread_([this] { run(); }) {}

SourceReader::~SourceReader()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !requested_; });
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SourceReader::Request(std::span<const std::uint8_t*> rows)
{
    {
        std::lock_guard lock(mutex_);
        rows_ = rows;
        requested_ = true;
    }
    changed_.notify_all();
}

void SourceReader::Wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !requested_; });
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

void SourceReader::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return requested_ || stopping_; });
        if (stopping_)
            return;
        lock.unlock();
        std::exception_ptr failure;
        try {
            source_.ReadRows(rows_);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        requested_ = false;
        changed_.notify_all();
    }
}

} // namespace orva
