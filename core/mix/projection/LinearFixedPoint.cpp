#include "core/mix/projection/LinearFixedPoint.h"

#include "core/mix/projection/SrgbCurve.h"

#include <cmath>

namespace orva {
namespace {

// Channel order of a pixel in memory is blue, green, red.
constexpr int ByteOf(int channel)
{
    return 2 - channel;
}

} // namespace

LinearFixedPoint::LinearFixedPoint(const GammaTable& gamma, const ProjectionMatrix& matrix,
                                   const ChannelLift& channelLift)
    : BucketEncoding(gamma)
{
    for (int v = 0; v < 256; ++v)
        linear[v] = static_cast<std::uint16_t>(std::lround(SrgbToLinear(v / 255.0) * LinearOne));

    for (int eye = 0; eye < 2; ++eye)
        for (int out = 0; out < 3; ++out)
            for (int in = 0; in < 3; ++in)
                weights[ByteOf(out)][3 * eye + ByteOf(in)] = static_cast<std::int32_t>(
                    std::lround(matrix[out][3 * eye + in] * (1 << WeightBits)));
    for (int out = 0; out < 3; ++out)
        lift[ByteOf(out)] = static_cast<std::int32_t>(std::lround(channelLift[out] * LinearOne));
}

} // namespace orva
