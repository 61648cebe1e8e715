#pragma once

#include "GammaTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orva {

// Dubois's projection in integers, shared by every row kernel so that all of
// them give the same bytes. An output channel's linear light is
//   S = Σ weight × linear[byte]   over the six input bytes of a pixel,
// exact in 64 bits, with linear light 1 at LinearOne × WeightOne; its
// bucket S / 2^16 (rounded down, clipped to 0..LinearOne) indexes encoded.
//
// Sixteen-bit inputs and weights are the coarsest that keep the results
// within one step of a double-precision projection for all but about one
// channel in six hundred; fifteen-bit weights already miss twice as often.
struct DuboisFixedPoint {
    static constexpr int LinearOne = 65535;
    static constexpr int WeightBits = 16;
    static constexpr int BucketBits = 16;
    // Inputs in the order of the pixel bytes: left blue, green, red, then right.
    static constexpr int Inputs = 6;

    explicit DuboisFixedPoint(const GammaTable& gamma);

    // The output byte of the bucket that holds linear light S.
    std::uint8_t Encode(std::int64_t sum) const;

    // The linear light of each byte value, 0..LinearOne.
    std::array<std::uint16_t, 256> linear{};
    // weights[output byte][input] in units of 2^-WeightBits.
    std::array<std::array<std::int32_t, Inputs>, 3> weights{};
    // The output byte for each bucket 0..LinearOne, encoded at the bucket's
    // centre and passed through the tone curve; three spare bytes at the end
    // let a vector kernel read any entry as the low byte of four.
    std::vector<std::uint8_t> encoded;
};

} // namespace orva
