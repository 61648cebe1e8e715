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

// The projection as table look-ups: for each input channel of each eye a
// table over the 256 byte values holds that channel's linear-light
// contribution to all three outputs in fixed point, so a pixel costs six
// look-ups, five four-lane sums and three look-ups that clip, encode and
// apply the tone curve at once.
class DuboisProjection {
public:
    explicit DuboisProjection(const GammaTable& gamma);

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    // Contributions to the output blue, green and red (the order of a pixel's
    // bytes); the fourth lane pads the entry to 16 bytes, one vector add.
    struct alignas(16) Contribution {
        std::int32_t lanes[4]{};
    };
    using TermTable = std::array<Contribution, 256>;
    // terms_[eye][input byte (blue, green, red)][byte value], eye 0 = left.
    std::array<std::array<TermTable, 3>, 2> terms_{};
    // The output byte for each bucket of 2^-16 in linear light, over every
    // sum the terms can make, so that clipping needs no test of its own.
    std::vector<std::uint8_t> encoded_;
    std::int32_t lowestBucket_ = 0;
};

} // namespace orva
