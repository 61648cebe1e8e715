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
    // Each input byte's curve values for output blue, green and red in
    // 21-bit fields of one word, lifted so that a pixel's six add up to its
    // sum less lowestSum_ in each field: sums lie within ±6 × 2^15, so a field
    // stays below 12 × 2^15 and carries nothing into the next.
    std::array<std::array<std::uint64_t, 256>, 6> fields_{};
    // The output byte of every sum a pixel can reach, from lowestSum_ up, so
    // that clipping needs no test of its own.
    std::vector<std::uint8_t> encoded_;
    int lowestSum_ = 0;
};

} // namespace orva
