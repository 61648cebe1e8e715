#pragma once

#include "GammaTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace orva {

// Dubois's least-squares red/cyan projection (2001): each output channel is a
// weighted sum of all six input channels, taken in linear light, clipped and
// encoded back to sRGB. Rows are output red, green, blue; columns input red,
// green, blue.
using ProjectionMatrix = std::array<std::array<double, 3>, 3>;
extern const ProjectionMatrix DuboisLeft;
extern const ProjectionMatrix DuboisRight;

// The projection as table look-ups: every matrix term is a table over the
// 256 byte values holding its linear-light product in fixed point, so a pixel
// costs 18 look-ups, three sums and three encodes. The tone curve is applied
// to the encoded value.
class DuboisProjection {
public:
    explicit DuboisProjection(const GammaTable& gamma);

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    std::uint8_t encode(std::int32_t linear) const;

    // terms_[eye][output channel][input channel][byte value], eye 0 = left.
    using TermTable = std::array<std::int32_t, 256>;
    std::array<std::array<std::array<TermTable, 3>, 3>, 2> terms_{};
    // threshold_[k]: the smallest fixed-point linear value that encodes to k or more.
    std::array<std::int32_t, 257> threshold_{};
    // The encoded value at the start of each bucket of fixed-point values;
    // no bucket holds more than one threshold, so one comparison finishes the job.
    std::vector<std::uint8_t> bucketStart_;
    GammaTable gamma_;
};

} // namespace orva
