#include "DuboisProjection.h"

#include "SrgbCurve.h"

#include <algorithm>
#include <cmath>
#include <experimental/simd>

namespace orva {
namespace {

// Linear light 1.0 in fixed point, as fine as 32-bit sums allow: the absolute
// values of any output channel's six coefficients add up to less than 1.46.
constexpr int LinearBits = 29;
constexpr std::int32_t LinearOne = 1 << LinearBits;
// Buckets of 2^-16: the narrowest step between two encoded values is about
// 20 of them wide, so a bucket holds at most one step, and only the sums
// between that step and the bucket's centre land on the neighbouring value.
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

DuboisProjection::DuboisProjection(const GammaTable& gamma)
{
    const ProjectionMatrix* matrices[2] = {&DuboisLeft, &DuboisRight};
    for (int eye = 0; eye < 2; ++eye)
        for (int out = 0; out < 3; ++out)
            for (int in = 0; in < 3; ++in)
                for (int v = 0; v < 256; ++v)
                    terms_[eye][ByteOf(in)][v].lanes[ByteOf(out)] =
                        static_cast<std::int32_t>(std::lround((*matrices[eye])[out][in] *
                                                              SrgbToLinear(v / 255.0) * LinearOne));

    // The smallest and largest sum of each output, one term from each input.
    std::int32_t lowest = 0, highest = 0;
    for (int out = 0; out < 3; ++out) {
        std::int32_t low = 0, high = 0;
        for (const auto& eye : terms_)
            for (const TermTable& table : eye) {
                const auto [min, max] =
                    std::minmax_element(table.begin(), table.end(),
                                        [out](const Contribution& a, const Contribution& b) {
                                            return a.lanes[out] < b.lanes[out];
                                        });
                low += min->lanes[out];
                high += max->lanes[out];
            }
        lowest = std::min(lowest, low);
        highest = std::max(highest, high);
    }
    lowestBucket_ = lowest >> BucketBits;
    encoded_.resize(std::size_t((highest >> BucketBits) - lowestBucket_ + 1));
    for (std::size_t i = 0; i < encoded_.size(); ++i) {
        const double centre = (std::int64_t{lowestBucket_} + std::int64_t(i) + 0.5) / (1 << 16);
        const double value = 255 * LinearToSrgb(std::clamp(centre, 0.0, 1.0));
        encoded_[i] = gamma[static_cast<int>(std::nearbyint(value))];
    }
}

void DuboisProjection::MixRow(const std::uint8_t* left, const std::uint8_t* right,
                              std::uint8_t* out, int count) const
{
    // The standard library's portable vectors: the six look-ups are added
    // lane by lane in one instruction each.
    using Lanes = std::experimental::fixed_size_simd<std::int32_t, 4>;
    const auto lanes = [](const Contribution& c) {
        return Lanes(c.lanes, std::experimental::vector_aligned);
    };
    const auto& l = terms_[0];
    const auto& r = terms_[1];
    const std::uint8_t* const encoded = encoded_.data() - lowestBucket_;
    for (int i = 0; i < count; ++i, left += 3, right += 3, out += 3) {
        const Lanes sum = lanes(l[0][left[0]]) + lanes(l[1][left[1]]) + lanes(l[2][left[2]]) +
                          lanes(r[0][right[0]]) + lanes(r[1][right[1]]) + lanes(r[2][right[2]]);
        for (int byte = 0; byte < 3; ++byte)
            out[byte] = encoded[sum[byte] >> BucketBits];
    }
}

} // namespace orva
