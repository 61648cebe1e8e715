#pragma once

#include "core/mix/projection/BucketEncoding.h"
#include "core/mix/projection/SegmentCurves.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orva {

// A curve projection in plain C++: six table look-ups and five 64-bit adds
// give a pixel's three sums, and one look-up each encodes them. For curves
// whose values stay below 2^15 in size (CurveProjection checks).
class CurveRowPortable {
public:
    CurveRowPortable(const CurveProjectionSet& curves, const BucketEncoding& encoding);

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    // Each input byte's curve values for output blue, green and red, each
    // lifted by 2^15 to 0..2^16 − 1, in 21-bit fields of one word: six of
    // them add up without a carry from one field into the next.
    std::array<std::array<std::uint64_t, 256>, 6> fields_{};
    // The output byte of every sum from 0 to CurveOne.
    std::array<std::uint8_t, CurveOne + 1> encoded_{};
};

} // namespace orva
