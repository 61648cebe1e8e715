// How far a projection matrix may reach: a matrix beyond the range of any
// row kernel is refused whatever the processor, and the AVX-512 kernel's
// stated range keeps its integer lanes from overflowing, worked out here in
// 64 bits so that it is checked where the kernel cannot run.
#include "core/mix/GammaTable.h"
#include "core/mix/projection/LinearFixedPoint.h"
#include "core/mix/projection/LinearProjection.h"
#include "core/mix/projection/LinearRowAvx512.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace orva {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

struct RangeCase {
    const char* what;
    int row;
    std::array<double, 6> coefficients;
    bool accepted;
    double lift = 0;
};

class ProjectionRange : public testing::TestWithParam<RangeCase> {};

TEST_P(ProjectionRange, AcceptsOnlyMatricesEveryKernelHolds)
{
    const RangeCase& c = GetParam();
    ProjectionMatrix matrix{};
    matrix[c.row] = c.coefficients;
    ChannelLift lift{};
    lift[c.row] = c.lift;
    for (const LinearKernel kernel : AvailableLinearKernels()) {
        if (c.accepted) {
            EXPECT_NO_THROW(LinearProjection(BuildGammaTable(0), matrix, kernel, lift));
            continue;
        }
        try {
            LinearProjection(BuildGammaTable(0), matrix, kernel, lift);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("at most 15"), std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ProjectionRange,
    testing::Values(RangeCase{"RedAtTheLimit", 0, {2.5, 2.5, 2.5, 2.5, 2.5, 2.5}, true},
                    RangeCase{
                        "GreenAtTheLimitNegative", 1, {-2.5, -2.5, -2.5, -2.5, -2.5, -2.5}, true},
                    // Signed, the row adds up to 0.99.
                    RangeCase{"BlueJustBeyondMixedSigns", 2, {8, -7.01, 0, 0, 0, 0}, false},
                    RangeCase{"GreenJustBeyond", 1, {0, 0, 0, 0, 0, 15.01}, false},
                    RangeCase{"RedWithItsLiftAtTheLimit", 0, {0, 0, 14, 0, 0, 0}, true, 1},
                    RangeCase{"BlueBeyondByItsLift", 2, {0, 14.5, 0, 0, 0, 0}, false, -0.51},
                    RangeCase{"BeyondTheAvx512Range", 2, {127.5, 0, 0, 0, 0, 0}, false},
                    RangeCase{"NotANumber", 0, {NaN, 0, 0, 0, 0, 0}, false},
                    RangeCase{"Infinite", 1, {0, -Infinity, 0, 0, 0, 0}, false}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.what); });

std::int64_t roundedDown(std::int64_t value, std::int64_t divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The kernel's sums for one output channel, as its header describes them:
// each weight w split as 256 × high + low with low in 0..255, linear light
// less 32768 in 16-bit lanes, then a 32-bit high sum 128 Σ w + Σ high ×
// (linear − 32768) with 256 × the lift in buckets, and a low sum Σ low ×
// (linear − 32768), added as high + low / 2^8. The largest of these in size, over every input at
// either end of its range, where sums of terms linear in each input are largest.
std::int64_t largestLane(const std::array<std::int32_t, LinearFixedPoint::Inputs>& weights,
                         std::int32_t lift)
{
    std::int64_t largest = 0;
    for (int corner = 0; corner < 1 << LinearFixedPoint::Inputs; ++corner) {
        std::int64_t high = 256 * std::int64_t{lift}, low = 0;
        for (int in = 0; in < LinearFixedPoint::Inputs; ++in) {
            const std::int64_t w = weights[in];
            const std::int64_t centred =
                (corner >> in & 1 ? LinearFixedPoint::LinearOne : 0) - 32768;
            const std::int64_t highHalf = roundedDown(w, 256);
            high += 128 * w + highHalf * centred;
            low += (w - 256 * highHalf) * centred;
        }
        for (const std::int64_t lane : {high, low, high + roundedDown(low, 256)})
            largest = std::max(largest, std::abs(lane));
    }
    return largest;
}

TEST(Avx512Range, KeepsTheKernelsLanesWithin32Bits)
{
    const double limit = Avx512CoefficientSumLimit;
    const double sixth = std::floor((limit - 1) / 6 * 1024) / 1024;
    // All of one sign with a lift of that sign, and the sum in one weight.
    const ProjectionMatrix edge{{{sixth, sixth, sixth, sixth, sixth, sixth},
                                 {-sixth, -sixth, -sixth, -sixth, -sixth, -sixth},
                                 {0, 0, -limit, 0, 0, 0}}};
    const LinearFixedPoint fixed(BuildGammaTable(0), edge, {1, -1, 0});
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_LE(largestLane(fixed.weights[channel], fixed.lift[channel]),
                  std::numeric_limits<std::int32_t>::max())
            << "output byte " << channel;
        for (const std::int32_t w : fixed.weights[channel])
            EXPECT_LE(std::abs(roundedDown(w, 256)), 32767) << "a high half beyond its 16-bit lane";
    }
}

} // namespace
} // namespace orva
