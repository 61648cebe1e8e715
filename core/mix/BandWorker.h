#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace orva {

// Does one job at a time on a thread of its own, so that reading, mixing and
// writing the bands of a result use the processor's cores side by side:
// Start hands it a job, Wait ends it and throws what the job threw. A job
// is started only once the one before has been waited for.
class BandWorker {
public:
    // Throws std::bad_alloc when its thread cannot be started.
    BandWorker();
    ~BandWorker();

    BandWorker(const BandWorker&) = delete;
    BandWorker& operator=(const BandWorker&) = delete;

    void Start(std::function<void()> job);
    void Wait();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool stopping_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace orva
