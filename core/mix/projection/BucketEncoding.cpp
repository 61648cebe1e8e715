#include "core/mix/projection/BucketEncoding.h"

#include "core/mix/projection/SrgbCurve.h"

#include <algorithm>
#include <stdexcept>

namespace orva {
namespace {

// The encoded value of a bucket, taken at its centre.
int encodedAtCentre(int bucket)
{
    const double centre = std::min((bucket + 0.5) / BucketEncoding::LinearOne, 1.0);
    return static_cast<int>(std::nearbyint(255 * LinearToSrgb(centre)));
}

} // namespace

BucketEncoding::BucketEncoding(const GammaTable& gammaTable) : gamma(gammaTable)
{
    // The root of the first bucket whose centre encodes to each value, found
    // from where the value's rounding starts in linear light.
    std::array<int, 256> start{};
    for (int value = 1; value < 256; ++value) {
        int bucket = static_cast<int>(SrgbToLinear((value - 0.5) / 255) * LinearOne);
        while (bucket > 0 && encodedAtCentre(bucket - 1) >= value)
            --bucket;
        while (encodedAtCentre(bucket) < value)
            ++bucket;
        start[value] = RootOf(bucket);
    }

    firstStep.fill(255);
    secondStep.fill(255);
    for (int value = 1; value < 256; ++value) {
        const int block = start[value] / 256, within = start[value] % 256;
        for (int later = block + (within > 0); later < 256; ++later)
            ++levelAt[later];
        if (within == 0)
            continue;
        std::uint8_t& step = firstStep[block] == 255 ? firstStep[block] : secondStep[block];
        if (step != 255)
            throw std::logic_error("Three sRGB steps fell within 256 roots of a bucket.");
        step = static_cast<std::uint8_t>(within - 1);
    }
}

std::uint8_t BucketEncoding::EncodeBucket(std::int64_t bucket) const
{
    const int root = RootOf(static_cast<int>(std::clamp<std::int64_t>(bucket, 0, LinearOne)));
    const int block = root / 256, within = root % 256;
    return gamma[levelAt[block] + (within > firstStep[block]) + (within > secondStep[block])];
}

} // namespace orva
