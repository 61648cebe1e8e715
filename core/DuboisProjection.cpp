#include "DuboisProjection.h"

#include "SrgbCurve.h"

#include <algorithm>
#include <cmath>

namespace orva {
namespace {

// Linear light 1.0 in fixed point, as fine as 32-bit sums allow: the absolute
// values of any output channel's six coefficients add up to less than 1.46.
constexpr int LinearBits = 29;
constexpr std::int32_t LinearOne = 1 << LinearBits;
// 65536 buckets; the narrowest step between two encoded values is wider than one.
constexpr int BucketBits = LinearBits - 16;

// Channel order of a pixel in memory is blue, green, red.
constexpr int ByteOf(int channel)
{
    return 2 - channel;
}

} // namespace

const ProjectionMatrix DuboisLeft{{{0.456100, 0.500484, 0.176381},
                                   {-0.0400822, -0.0378246, -0.0157589},
                                   {-0.0152161, -0.0205971, -0.00546856}}};
const ProjectionMatrix DuboisRight{{{-0.0434706, -0.0879388, -0.00155529},
                                    {0.378476, 0.73364, -0.0184503},
                                    {-0.0721527, -0.112961, 1.2264}}};

DuboisProjection::DuboisProjection(const GammaTable& gamma) : gamma_(gamma)
{
    const ProjectionMatrix* matrices[2] = {&DuboisLeft, &DuboisRight};
    for (int eye = 0; eye < 2; ++eye)
        for (int out = 0; out < 3; ++out)
            for (int in = 0; in < 3; ++in)
                for (int v = 0; v < 256; ++v)
                    terms_[eye][ByteOf(in)][v].lanes[ByteOf(out)] =
                        static_cast<std::int32_t>(std::lround((*matrices[eye])[out][in] *
                                                              SrgbToLinear(v / 255.0) * LinearOne));

    // Value k is reached where the encoded value passes k − 0.5.
    threshold_[0] = 0;
    for (int k = 1; k <= 255; ++k)
        threshold_[k] =
            static_cast<std::int32_t>(std::ceil(SrgbToLinear((k - 0.5) / 255.0) * LinearOne));
    threshold_[256] = LinearOne + 1;

    static_assert(std::tuple_size_v<decltype(bucketStart_)> == (LinearOne >> BucketBits) + 1);
    int k = 0;
    for (std::size_t bucket = 0; bucket < bucketStart_.size(); ++bucket) {
        const auto start = static_cast<std::int32_t>(bucket << BucketBits);
        while (threshold_[k + 1] <= start)
            ++k;
        bucketStart_[bucket] = static_cast<std::uint8_t>(k);
    }
}

std::uint8_t DuboisProjection::encode(std::int32_t linear) const
{
    linear = std::clamp(linear, 0, LinearOne);
    const int k = bucketStart_[static_cast<std::size_t>(linear >> BucketBits)];
    return gamma_[k + (linear >= threshold_[k + 1] ? 1 : 0)];
}

void DuboisProjection::MixRow(const std::uint8_t* left, const std::uint8_t* right,
                              std::uint8_t* out, int count) const
{
    const auto& l = terms_[0];
    const auto& r = terms_[1];
    for (int i = 0; i < count; ++i, left += 3, right += 3, out += 3) {
        const Contribution* parts[6] = {&l[0][left[0]],  &l[1][left[1]],  &l[2][left[2]],
                                        &r[0][right[0]], &r[1][right[1]], &r[2][right[2]]};
        std::array<std::int32_t, 4> sum{};
        for (const Contribution* part : parts)
            for (int lane = 0; lane < 4; ++lane)
                sum[lane] += part->lanes[lane];
        for (int byte = 0; byte < 3; ++byte)
            out[byte] = encode(sum[byte]);
    }
}

} // namespace orva
