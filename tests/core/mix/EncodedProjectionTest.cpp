// A matrix on the stored values, worked out by hand for a few pixels.
#include "core/mix/projection/EncodedProjection.h"
#include "core/mix/GammaTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>

namespace orva {
namespace {

TEST(EncodedProjection, WeighsTheStoredValuesRoundsAndClips)
{
    // Output red: half of each view's red; green: the left green less the
    // right blue; blue: three times the right green.
    const ProjectionMatrix matrix{
        {{0.5, 0, 0, 0.5, 0, 0}, {0, 1, 0, 0, 0, -1}, {0, 0, 0, 0, 3, 0}}};
    const EncodedProjection projection(BuildGammaTable(0), matrix);
    // Pixels in memory order: blue, green, red.
    const std::array<std::uint8_t, 6> left{0, 200, 101, 0, 10, 0};
    const std::array<std::uint8_t, 6> right{50, 0, 50, 20, 90, 0};
    std::array<std::uint8_t, 6> out{};
    projection.MixRow(left.data(), right.data(), out.data(), 2);
    // (101 + 50) / 2 = 75.5 rounds up; 200 − 50 = 150; 3 × 0 = 0. Then
    // 10 − 20 clips to 0 and 3 × 90 to 255.
    EXPECT_EQ(out, (std::array<std::uint8_t, 6>{0, 150, 76, 255, 0, 0}));
}

TEST(EncodedProjection, RefusesAMatrixBeyondTheExactRange)
{
    const ProjectionMatrix tooLarge{{{16, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}}};
    EXPECT_THROW(EncodedProjection(BuildGammaTable(0), tooLarge), std::invalid_argument);
}

} // namespace
} // namespace orva
