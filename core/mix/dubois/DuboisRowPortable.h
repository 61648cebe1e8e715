#pragma once

#include "core/mix/dubois/DuboisFixedPoint.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orva {

// Dubois's projection in plain C++, giving the bytes DuboisFixedPoint
// defines: twelve table look-ups and ten 64-bit adds give a pixel's three
// sums, and one look-up each encodes them.
class DuboisRowPortable {
public:
    explicit DuboisRowPortable(const DuboisFixedPoint& fixed);

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    // weight × linear light = 2^16 × whole + part (part 0..2^16 − 1) for the
    // output blue, green and red of each input and byte value, in 21-bit
    // fields of one 64-bit word for the wholes and one for the parts. The
    // wholes carry biases that keep every field at or above zero and make a
    // pixel's sum of them its bucket less lowestBucket_.
    using FieldTable = std::array<std::array<std::uint64_t, 256>, DuboisFixedPoint::Inputs>;
    FieldTable wholes_{}, parts_{};
    // The output byte of every bucket a pixel can reach, from lowestBucket_
    // up, so that clipping needs no test of its own.
    std::vector<std::uint8_t> encoded_;
    std::int64_t lowestBucket_ = 0;
};

} // namespace orva
