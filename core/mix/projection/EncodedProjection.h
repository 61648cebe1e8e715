#pragma once

#include "core/mix/GammaTable.h"
#include "core/mix/projection/ProjectionMatrix.h"

#include <array>
#include <cstdint>

namespace orva {

// A ProjectionMatrix applied to the encoded bytes themselves, with no trip
// through linear light, as simpler anaglyph filters do: each output byte is
// the weighted sum of the six input bytes, with the weights rounded to
// 2^-16, rounded to the nearest integer, clipped to 0..255 and passed
// through the tone curve. Exact in 64 bits for any matrix whose weights
// fit 32 bits.
class EncodedProjection {
public:
    // Throws std::invalid_argument for a matrix beyond ExactCoefficientSumLimit.
    EncodedProjection(const GammaTable& gamma, const ProjectionMatrix& matrix);

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    static constexpr int WeightBits = 16;
    // weights_[output byte][input byte], the inputs in the order of the
    // pixel bytes: left blue, green, red, then right.
    std::array<std::array<std::int64_t, 6>, 3> weights_{};
    GammaTable gamma_;
};

} // namespace orva
