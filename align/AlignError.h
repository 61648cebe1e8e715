#pragma once

#include <stdexcept>
#include <string>

namespace orva {

// A pair the aligner cannot or will not correct; the message starts with
// "cannot align: " and says why.
class AlignError : public std::runtime_error {
public:
    explicit AlignError(const std::string& reason) : std::runtime_error("cannot align: " + reason)
    {
    }
};

} // namespace orva
