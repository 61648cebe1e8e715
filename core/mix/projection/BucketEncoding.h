#pragma once

#include "core/mix/GammaTable.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace orva {

// Linear light in buckets of 1 / LinearOne, encoded to sRGB bytes and passed
// through the tone curve: what every linear-light row kernel ends with.
struct BucketEncoding {
    static constexpr int LinearOne = 65535;

    explicit BucketEncoding(const GammaTable& gamma);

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

    // The sRGB value of a bucket whose root is r, as if encoded at the
    // bucket's centre: levelAt[r / 256] + (r % 256 > firstStep[r / 256]) +
    // (r % 256 > secondStep[r / 256]). Each 256 roots hold at most two
    // steps; 255 stands for none. Small tables that vector kernels keep in
    // registers rather than one entry per bucket.
    std::array<std::uint8_t, 256> levelAt{}, firstStep{}, secondStep{};
    GammaTable gamma{};
};

} // namespace orva
