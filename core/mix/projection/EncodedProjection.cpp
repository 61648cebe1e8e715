#include "core/mix/projection/EncodedProjection.h"

#include "core/mix/projection/LinearProjection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orva {

EncodedProjection::EncodedProjection(const GammaTable& gamma, const ProjectionMatrix& matrix)
    : gamma_(gamma)
{
    if (!RowsWithin(matrix, ExactCoefficientSumLimit()))
        throw std::invalid_argument(
            "A projection matrix's rows must each add up, in absolute value, to at most " +
            std::to_string(static_cast<int>(ExactCoefficientSumLimit())) + ".");
    // Memory holds a pixel's channels blue, green, red: byte b is channel 2 − b.
    for (int out = 0; out < 3; ++out)
        for (int eye = 0; eye < 2; ++eye)
            for (int in = 0; in < 3; ++in)
                weights_[2 - out][3 * eye + 2 - in] =
                    std::llround(matrix[out][3 * eye + in] * (1 << WeightBits));
}

void EncodedProjection::MixRow(const std::uint8_t* left, const std::uint8_t* right,
                               std::uint8_t* out, int count) const
{
    constexpr std::int64_t Half = std::int64_t{1} << (WeightBits - 1);
    for (int i = 0; i < count; ++i, left += 3, right += 3, out += 3)
        for (int byte = 0; byte < 3; ++byte) {
            const auto& w = weights_[byte];
            const std::int64_t sum = w[0] * left[0] + w[1] * left[1] + w[2] * left[2] +
                                     w[3] * right[0] + w[4] * right[1] + w[5] * right[2];
            // An arithmetic shift rounds down, negative sums too.
            out[byte] = gamma_[std::clamp<std::int64_t>((sum + Half) >> WeightBits, 0, 255)];
        }
}

} // namespace orva
