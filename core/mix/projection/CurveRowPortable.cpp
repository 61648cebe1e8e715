#include "core/mix/projection/CurveRowPortable.h"

#include <algorithm>

namespace orva {
namespace {

constexpr int FieldBits = 21;
constexpr std::uint64_t FieldMask = (std::uint64_t{1} << FieldBits) - 1;

} // namespace

CurveRowPortable::CurveRowPortable(const CurveProjectionSet& curves, const BucketEncoding& encoding)
{
    // Memory holds a pixel's channels blue, green, red: byte b is channel 2 − b.
    const auto curveOf = [&curves](int outByte, int inByte) -> const SegmentCurve& {
        return curves[2 - outByte][inByte < 3 ? 2 - inByte : 8 - inByte];
    };
    // Each curve's least value, and each output's least and greatest sum.
    std::array<std::array<int, 6>, 3> least{};
    std::array<int, 3> lowest{}, highest{};
    for (int outByte = 0; outByte < 3; ++outByte)
        for (int inByte = 0; inByte < 6; ++inByte) {
            int low = curveOf(outByte, inByte).At(0), high = low;
            for (int v = 1; v < 256; ++v) {
                low = std::min(low, curveOf(outByte, inByte).At(v));
                high = std::max(high, curveOf(outByte, inByte).At(v));
            }
            least[outByte][inByte] = low;
            lowest[outByte] += low;
            highest[outByte] += high;
        }
    lowestSum_ = *std::min_element(lowest.begin(), lowest.end());
    for (int outByte = 0; outByte < 3; ++outByte)
        for (int inByte = 0; inByte < 6; ++inByte) {
            // Every curve lifted to 0 at its least; the first input also lifts
            // the output's least sum to lowestSum_'s place in the table.
            int lift = -least[outByte][inByte];
            if (inByte == 0)
                lift += lowest[outByte] - lowestSum_;
            for (int v = 0; v < 256; ++v)
                fields_[inByte][v] += std::uint64_t(curveOf(outByte, inByte).At(v) + lift)
                                      << FieldBits * outByte;
        }
    const int highestSum = *std::max_element(highest.begin(), highest.end());
    encoded_.resize(static_cast<std::size_t>(highestSum - lowestSum_ + 1));
    for (std::size_t i = 0; i < encoded_.size(); ++i)
        encoded_[i] =
            encoding.EncodeBucket(4 * std::clamp(lowestSum_ + static_cast<int>(i), 0, CurveOne));
}

void CurveRowPortable::MixRow(const std::uint8_t* left, const std::uint8_t* right,
                              std::uint8_t* out, int count) const
{
    const std::uint8_t* const encoded = encoded_.data();
    for (int i = 0; i < count; ++i, left += 3, right += 3, out += 3) {
        const std::uint64_t sums = fields_[0][left[0]] + fields_[1][left[1]] + fields_[2][left[2]] +
                                   fields_[3][right[0]] + fields_[4][right[1]] +
                                   fields_[5][right[2]];
        for (int byte = 0; byte < 3; ++byte)
            out[byte] = encoded[(sums >> FieldBits * byte) & FieldMask];
    }
}

} // namespace orva
