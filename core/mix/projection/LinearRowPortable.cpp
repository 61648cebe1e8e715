#include "core/mix/projection/LinearRowPortable.h"

#include <algorithm>

namespace orva {
namespace {

constexpr int FieldBits = 21;
constexpr std::uint64_t FieldMask = (std::uint64_t{1} << FieldBits) - 1;
// The lowest three bits of each field.
constexpr std::uint64_t CarryMask = 7 | 7 << FieldBits | std::uint64_t{7} << 2 * FieldBits;

using Fixed = LinearFixedPoint;

} // namespace

LinearRowPortable::LinearRowPortable(const LinearFixedPoint& fixed)
{
    // Terms split into wholes and parts; per output and input the lowest whole.
    std::array<std::array<std::array<std::int64_t, 256>, Fixed::Inputs>, 3> wholes{}, parts{};
    std::array<std::array<std::int64_t, Fixed::Inputs>, 3> lowestWhole{};
    std::array<std::int64_t, 3> lowestSum{}, highestSum{};
    for (int out = 0; out < 3; ++out) {
        for (int in = 0; in < Fixed::Inputs; ++in) {
            for (int v = 0; v < 256; ++v) {
                const std::int64_t term = std::int64_t{fixed.weights[out][in]} * fixed.linear[v];
                wholes[out][in][v] = term >> Fixed::BucketBits;
                parts[out][in][v] = term & ((1 << Fixed::BucketBits) - 1);
            }
            const auto [low, high] =
                std::minmax_element(wholes[out][in].begin(), wholes[out][in].end());
            lowestWhole[out][in] = *low;
            lowestSum[out] += *low;
            highestSum[out] += *high;
        }
        // The parts of six terms add up to less than six whole buckets.
        highestSum[out] += Fixed::Inputs - 1;
        lowestSum[out] += fixed.lift[out];
        highestSum[out] += fixed.lift[out];
    }
    lowestBucket_ = *std::min_element(lowestSum.begin(), lowestSum.end());
    encoded_.resize(
        std::size_t(*std::max_element(highestSum.begin(), highestSum.end()) - lowestBucket_ + 1));
    for (std::size_t i = 0; i < encoded_.size(); ++i)
        encoded_[i] = fixed.EncodeBucket(lowestBucket_ + std::int64_t(i));

    for (int out = 0; out < 3; ++out) {
        const int field = FieldBits * out;
        for (int in = 0; in < Fixed::Inputs; ++in) {
            // Every input's lowest whole lifted to zero; the first input also
            // adds the output's lift and takes its lowest sum to the table's
            // first bucket.
            std::int64_t bias = -lowestWhole[out][in];
            if (in == 0)
                bias += lowestSum[out] - lowestBucket_;
            for (int v = 0; v < 256; ++v) {
                wholes_[in][v] += std::uint64_t(wholes[out][in][v] + bias) << field;
                parts_[in][v] += std::uint64_t(parts[out][in][v]) << field;
            }
        }
    }
}

void LinearRowPortable::MixRow(const std::uint8_t* left, const std::uint8_t* right,
                               std::uint8_t* out, int count) const
{
    const std::uint8_t* const encoded = encoded_.data();
    for (int i = 0; i < count; ++i, left += 3, right += 3, out += 3) {
        const std::uint8_t bytes[Fixed::Inputs] = {left[0],  left[1],  left[2],
                                                   right[0], right[1], right[2]};
        std::uint64_t wholes = 0, parts = 0;
        for (int in = 0; in < Fixed::Inputs; ++in) {
            wholes += wholes_[in][bytes[in]];
            parts += parts_[in][bytes[in]];
        }
        // Each field of parts is below 6 × 2^16: its whole buckets, bits 16
        // to 18, move down to the field's lowest bits.
        wholes += (parts >> Fixed::BucketBits) & CarryMask;
        for (int byte = 0; byte < 3; ++byte)
            out[byte] = encoded[(wholes >> FieldBits * byte) & FieldMask];
    }
}

} // namespace orva
