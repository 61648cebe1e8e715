#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace orva {

// Hands the pairs of a batch run out to its workers in order, holding the
// next one back while starting it would take the estimated memory of the
// pairs running at once over the budget. A pair larger than the whole budget
// runs alone.
class BatchQueue {
public:
    BatchQueue(std::vector<std::uint64_t> estimates, std::uint64_t budget);

    // The next pair's index once it fits, or nothing when every pair was handed out.
    std::optional<std::size_t> take();
    // Gives back the memory of a pair that take handed out.
    void finish(std::size_t index);

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::uint64_t> estimates_;
    std::uint64_t budget_;
    std::uint64_t inUse_ = 0;
    std::size_t running_ = 0;
    std::size_t next_ = 0;
};

} // namespace orva
