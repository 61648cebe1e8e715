#include "core/mix/projection/CurveRowPortable.h"

#include <algorithm>

namespace orva {
namespace {

constexpr int FieldBits = 21;
constexpr std::uint64_t FieldMask = (std::uint64_t{1} << FieldBits) - 1;
constexpr int Lift = 1 << 15;

} // namespace

CurveRowPortable::CurveRowPortable(const CurveProjectionSet& curves, const BucketEncoding& encoding)
{
    // Memory holds a pixel's channels blue, green, red: byte b is channel 2 − b.
    for (int outByte = 0; outByte < 3; ++outByte)
        for (int inByte = 0; inByte < 6; ++inByte) {
            const SegmentCurve& curve = curves[2 - outByte][inByte < 3 ? 2 - inByte : 8 - inByte];
            for (int v = 0; v < 256; ++v)
                fields_[inByte][v] += std::uint64_t(curve.At(v) + Lift) << FieldBits * outByte;
        }
    for (int sum = 0; sum <= CurveOne; ++sum)
        encoded_[sum] = encoding.EncodeBucket(4 * sum);
}

void CurveRowPortable::MixRow(const std::uint8_t* left, const std::uint8_t* right,
                              std::uint8_t* out, int count) const
{
    for (int i = 0; i < count; ++i, left += 3, right += 3, out += 3) {
        const std::uint64_t sums = fields_[0][left[0]] + fields_[1][left[1]] + fields_[2][left[2]] +
                                   fields_[3][right[0]] + fields_[4][right[1]] +
                                   fields_[5][right[2]];
        for (int byte = 0; byte < 3; ++byte) {
            const int sum = static_cast<int>((sums >> FieldBits * byte) & FieldMask) - 6 * Lift;
            out[byte] = encoded_[std::clamp(sum, 0, CurveOne)];
        }
    }
}

} // namespace orva
