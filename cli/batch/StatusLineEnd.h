#pragma once

#include <cstddef>

namespace orva {

// While a batch run shows its live status on a terminal, a signal that ends
// the program (Ctrl-C) first clears the status line and says, on a line of
// its own, how many of the pairs were done. One run at a time.
class StatusLineEnd {
public:
    StatusLineEnd(int terminal, std::size_t total);
    ~StatusLineEnd();

    StatusLineEnd(const StatusLineEnd&) = delete;
    StatusLineEnd& operator=(const StatusLineEnd&) = delete;

    void SetDone(std::size_t done);
};

} // namespace orva
