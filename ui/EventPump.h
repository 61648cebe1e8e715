#pragma once

#include <chrono>
#include <optional>

namespace orva {

// Lets queued user-interface events run on behalf of a long job on the
// user-interface thread that offers to do so after every small step.
//
// Qt asks the system for new input on every call, even when nothing is
// queued, and that alone costs about as much as mixing a 6000-pixel row. So
// the pump looks for events only when the interval has passed since it last
// did: at the usual millisecond, input is still handled far sooner than
// anyone notices, and a job with many small steps no longer pays for each.
class EventPump {
public:
    explicit EventPump(std::chrono::nanoseconds interval = std::chrono::milliseconds(1))
        : interval_(interval)
    {
    }

    void RunQueued();

private:
    std::chrono::nanoseconds interval_;
    std::optional<std::chrono::steady_clock::time_point> lastRun_;
};

} // namespace orva
