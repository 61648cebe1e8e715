#include "DuboisFixedPoint.h"

#include "DuboisProjection.h"
#include "SrgbCurve.h"

#include <algorithm>
#include <cmath>

namespace orva {
namespace {

// Channel order of a pixel in memory is blue, green, red.
constexpr int ByteOf(int channel)
{
    return 2 - channel;
}

} // namespace

DuboisFixedPoint::DuboisFixedPoint(const GammaTable& gamma)
{
    for (int v = 0; v < 256; ++v)
        linear[v] = static_cast<std::uint16_t>(std::lround(SrgbToLinear(v / 255.0) * LinearOne));

    const ProjectionMatrix* matrices[2] = {&DuboisLeft, &DuboisRight};
    for (int eye = 0; eye < 2; ++eye)
        for (int out = 0; out < 3; ++out)
            for (int in = 0; in < 3; ++in)
                weights[ByteOf(out)][3 * eye + ByteOf(in)] = static_cast<std::int32_t>(
                    std::lround((*matrices[eye])[out][in] * (1 << WeightBits)));

    encoded.resize(LinearOne + 1 + 3);
    for (int bucket = 0; bucket <= LinearOne; ++bucket) {
        const double centre = std::min((bucket + 0.5) / LinearOne, 1.0);
        encoded[bucket] = gamma[static_cast<int>(std::nearbyint(255 * LinearToSrgb(centre)))];
    }
}

std::uint8_t DuboisFixedPoint::Encode(std::int64_t sum) const
{
    return encoded[std::clamp<std::int64_t>(sum >> BucketBits, 0, LinearOne)];
}

} // namespace orva
