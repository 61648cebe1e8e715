#pragma once

#include "core/mix/projection/LinearFixedPoint.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orva {

// A linear projection in plain C++, giving the bytes LinearFixedPoint
// defines: twelve table look-ups and ten 64-bit adds give a pixel's three
// sums, and one look-up each encodes them.
class LinearRowPortable {
public:
    // Exact for a matrix whose rows each add up, in absolute value, lift
    // included, to at most this. With A the largest sum of an output channel's
    // absolute weights and its lift × 2^16 (at most 15 × 2^16 + 4 once
    // rounded), the buckets of all three channels span at most 2A + 5 < 2^21,
    // which each 21-bit field holds.
    static constexpr double CoefficientSumLimit = 15;

    explicit LinearRowPortable(const LinearFixedPoint& fixed);

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    // weight × linear light = 2^16 × whole + part (part 0..2^16 − 1) for the
    // output blue, green and red of each input and byte value, in 21-bit
    // fields of one 64-bit word for the wholes and one for the parts. The
    // wholes carry biases that keep every field at or above zero and make a
    // pixel's sum of them its bucket less lowestBucket_.
    using FieldTable = std::array<std::array<std::uint64_t, 256>, LinearFixedPoint::Inputs>;
    FieldTable wholes_{}, parts_{};
    // The output byte of every bucket a pixel can reach, from lowestBucket_
    // up, so that clipping needs no test of its own.
    std::vector<std::uint8_t> encoded_;
    std::int64_t lowestBucket_ = 0;
};

} // namespace orva
