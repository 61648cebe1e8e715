#pragma once

#include "core/mix/GammaTable.h"
#include "core/mix/projection/BucketEncoding.h"
#include "core/mix/projection/ProjectionMatrix.h"

#include <array>
#include <cstdint>

namespace orva {

// A linear projection in integers, shared by every row kernel so that all of
// them give the same bytes. An output channel's linear light is
//   S = Σ weight × linear[byte] + lift × 2^16   over the six input bytes of a pixel,
// exact in 64 bits, with linear light 1 at LinearOne × 2^WeightBits; its
// bucket S / 2^16, rounded down, gives the output byte by EncodeBucket.
//
// With sixteen-bit linear light and weights about one channel in six hundred
// of Dubois's red/cyan projection comes out one level off a double-precision
// one, none further; fifteen-bit weights would put 1.6 times as many off, more than the tests
// allow, and more bits do not fit the 16-bit lanes of vector multiply-adds.
struct LinearFixedPoint : BucketEncoding {
    static constexpr int WeightBits = 16;
    static constexpr int BucketBits = 16;
    // Inputs in the order of the pixel bytes: left blue, green, red, then right.
    static constexpr int Inputs = 6;

    // The matrix's coefficients are rounded to weights, the lift to whole
    // buckets; a kernel is exact only for a matrix within its range, which
    // LinearProjection checks.
    LinearFixedPoint(const GammaTable& gamma, const ProjectionMatrix& matrix,
                     const ChannelLift& channelLift = {});

    // The linear light of each byte value, 0..LinearOne.
    std::array<std::uint16_t, 256> linear{};
    // weights[output byte][input] in units of 2^-WeightBits.
    std::array<std::array<std::int32_t, Inputs>, 3> weights{};
    // lift[output byte] in buckets.
    std::array<std::int32_t, 3> lift{};
};

} // namespace orva
