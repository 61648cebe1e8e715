#pragma once

#include "core/mix/GammaTable.h"
#include "core/mix/projection/ProjectionMatrix.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace orva {

// A linear projection in integers, shared by every row kernel so that all of
// them give the same bytes. An output channel's linear light is
//   S = Σ weight × linear[byte]   over the six input bytes of a pixel,
// exact in 64 bits, with linear light 1 at LinearOne × 2^WeightBits; its
// bucket S / 2^16, rounded down, gives the output byte by EncodeBucket.
//
// With sixteen-bit linear light and weights about one channel in six hundred
// of Dubois's red/cyan projection comes out one level off a double-precision
// one, none further; fifteen-bit weights would put 1.6 times as many off, more than the tests
// allow, and more bits do not fit the 16-bit lanes of vector multiply-adds.
struct LinearFixedPoint {
    static constexpr int LinearOne = 65535;
    static constexpr int WeightBits = 16;
    static constexpr int BucketBits = 16;
    // Inputs in the order of the pixel bytes: left blue, green, red, then right.
    static constexpr int Inputs = 6;

    // The matrix's coefficients are rounded to weights; a kernel is exact only
    // for a matrix within its range, which LinearProjection checks.
    LinearFixedPoint(const GammaTable& gamma, const ProjectionMatrix& matrix);

    // The output byte of a bucket: clipped to 0..LinearOne, sRGB-encoded
    // through levelAt and the steps, then passed through the tone curve.
    std::uint8_t EncodeBucket(std::int64_t bucket) const;

    // 256 × the square root of a bucket, in 16 bits. A vector kernel works it
    // out with one square root where a table over every bucket would need a
    // gather, and the sRGB steps are nearly evenly spaced along it, at least
    // 177 apart.
    static int RootOf(int bucket)
    {
        return static_cast<int>(std::sqrt(static_cast<float>(bucket)) * 256.0f);
    }

    // The linear light of each byte value, 0..LinearOne.
    std::array<std::uint16_t, 256> linear{};
    // weights[output byte][input] in units of 2^-WeightBits.
    std::array<std::array<std::int32_t, Inputs>, 3> weights{};

    // The sRGB value of a bucket whose root is r, as if encoded at the
    // bucket's centre: levelAt[r / 256] + (r % 256 > firstStep[r / 256]) +
    // (r % 256 > secondStep[r / 256]). Each 256 roots hold at most two
    // steps; 255 stands for none. Small tables that vector kernels keep in
    // registers rather than one entry per bucket.
    std::array<std::uint8_t, 256> levelAt{}, firstStep{}, secondStep{};
    GammaTable gamma{};
};

} // namespace orva
