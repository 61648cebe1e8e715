// The curve projection's kernels: both against a double-precision reference
// of their definition, the AVX-512 one against the portable one byte for byte
// (at the edges of the range too), and the range the projection takes.
#include "core/mix/projection/CurveProjection.h"
#include "core/mix/FaithfulCurves.h"
#include "core/mix/GammaTable.h"
#include "core/mix/projection/LinearProjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

namespace orva {
namespace {

std::vector<std::uint8_t> randomBytes(std::size_t count, std::mt19937& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(count);
    std::generate(bytes.begin(), bytes.end(),
                  [&] { return static_cast<std::uint8_t>(byte(random)); });
    return bytes;
}

// Curves through random knots at 0, 16, ..., 256 within ±limit, every
// segment a straight line from its knot towards the next.
CurveProjectionSet randomCurves(int limit, std::mt19937& random)
{
    std::uniform_int_distribution<int> value(-limit, limit);
    CurveProjectionSet curves{};
    for (auto& row : curves)
        for (SegmentCurve& curve : row) {
            int knot = value(random);
            for (int k = 0; k < 16; ++k) {
                const int next = value(random);
                curve.start[k] = static_cast<std::int16_t>(knot);
                curve.slope[k] = static_cast<std::int16_t>((next - knot) / 16);
                knot = next;
            }
        }
    return curves;
}

// Every curve of an output channel flat at one value.
CurveProjectionSet flatCurves(std::array<int, 3> valueOfOutput)
{
    CurveProjectionSet curves{};
    for (int out = 0; out < 3; ++out)
        for (SegmentCurve& curve : curves[out])
            curve.start.fill(static_cast<std::int16_t>(valueOfOutput[out]));
    return curves;
}

double referenceEncode(double linear)
{
    linear = std::clamp(linear, 0.0, 1.0);
    const double e =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return std::nearbyint(255 * e);
}

bool kernelAvailable(LinearKernel kernel)
{
    const std::vector<LinearKernel> available = AvailableLinearKernels();
    return std::find(available.begin(), available.end(), kernel) != available.end();
}

class CurveKernels : public testing::TestWithParam<LinearKernel> {
protected:
    void SetUp() override
    {
        if (!kernelAvailable(GetParam()))
            GTEST_SKIP() << "this processor lacks AVX-512 F, BW or VBMI, which the kernel needs";
    }
};

// Each output channel's linear light is the sum of its six curves at the
// pixel's bytes, read from the curves' starts and slopes here, clipped and
// encoded to sRGB: the kernels' bytes lie within one level of it, and rarely
// off at all (sums kept to 1/16384 and encoded at the centres of buckets a
// quarter as wide).
TEST_P(CurveKernels, MatchTheDoublePrecisionReference)
{
    std::mt19937 random(11);
    constexpr int Count = 100000;
    const std::vector<std::uint8_t> left = randomBytes(3 * Count, random);
    const std::vector<std::uint8_t> right = randomBytes(3 * Count, random);
    for (const CurveProjectionSet& curves :
         {randomCurves(8000, random), FaithfulCurvesOf(Glasses::RedCyan),
          FaithfulCurvesOf(Glasses::AmberBlue)}) {
        std::vector<std::uint8_t> out(3 * Count);
        CurveProjection(BuildGammaTable(0), curves, GetParam())
            .MixRow(left.data(), right.data(), out.data(), Count);
        int differing = 0;
        for (int i = 0; i < Count; ++i)
            for (int channel = 0; channel < 3; ++channel) {
                double sum = 0;
                for (int in = 0; in < 6; ++in) {
                    // Memory holds blue, green, red.
                    const int v = (in < 3 ? left : right)[3 * i + 2 - in % 3];
                    const SegmentCurve& curve = curves[channel][in];
                    sum += curve.start[v / 16] + (v % 16) * curve.slope[v / 16];
                }
                const double expected = referenceEncode(sum / CurveOne);
                const int got = out[3 * i + 2 - channel];
                ASSERT_LE(std::abs(got - expected), 1) << "pixel " << i << " channel " << channel;
                differing += got != expected;
            }
        EXPECT_LT(differing, 3 * Count / 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Every, CurveKernels,
                         testing::Values(LinearKernel::Portable, LinearKernel::Avx512),
                         [](const testing::TestParamInfo<LinearKernel>& info) {
                             return info.param == LinearKernel::Portable ? "Portable" : "Avx512";
                         });

// Rows of every length up to a few 16-pixel steps and a long one, through
// tone curves of both signs, with curves of every glasses, random ones
// reaching near the range's edge, and flat ones whose sums lie far beyond
// 0..1 on both sides or at them: the AVX-512 kernel writes the portable
// kernel's bytes, and no byte after the row's end.
TEST(CurveKernelsAgree, Avx512GivesThePortableBytes)
{
    if (!kernelAvailable(LinearKernel::Avx512))
        GTEST_SKIP() << "this processor lacks AVX-512 F, BW or VBMI, which the kernel needs";
    std::mt19937 random(5);
    std::vector<CurveProjectionSet> sets = {
        randomCurves(32767 / 16, random), randomCurves(30000, random),
        flatCurves({32767, -32767, 0}), flatCurves({CurveOne / 6, CurveOne / 6 + 1, -1})};
    for (const GlassesFilters& filters : AllGlasses())
        sets.push_back(FaithfulCurvesOf(filters.glasses));
    std::vector<int> counts(50);
    std::iota(counts.begin(), counts.end(), 0);
    counts.push_back(100001);
    constexpr std::uint8_t Untouched = 0xA5;
    constexpr int Margin = 64;
    for (std::size_t set = 0; set < sets.size(); ++set)
        for (int gamma : {0, 6, -64, 64}) {
            const CurveProjection portable(BuildGammaTable(gamma), sets[set],
                                           LinearKernel::Portable);
            const CurveProjection vector(BuildGammaTable(gamma), sets[set], LinearKernel::Avx512);
            for (int count : counts) {
                const std::vector<std::uint8_t> left = randomBytes(3 * count, random);
                const std::vector<std::uint8_t> right = randomBytes(3 * count, random);
                std::vector<std::uint8_t> expected(3 * count), out(3 * count + Margin, Untouched);
                portable.MixRow(left.data(), right.data(), expected.data(), count);
                vector.MixRow(left.data(), right.data(), out.data(), count);
                ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                    << "curves " << set << ", gamma " << gamma << ", " << count << " pixels";
                ASSERT_TRUE(std::all_of(out.begin() + 3 * count, out.end(),
                                        [](std::uint8_t b) { return b == Untouched; }))
                    << count << " pixels";
            }
        }
}

TEST(CurveProjection, TakesOnlyCurvesWithinTheKernelsRange)
{
    const GammaTable gamma = BuildGammaTable(0);
    EXPECT_NO_THROW(CurveProjection(gamma, flatCurves({32767, -32767, 0})));
    EXPECT_THROW(CurveProjection(gamma, flatCurves({0, -32768, 0})), std::invalid_argument);
    // Reaches 2^15 by its slope, at the segment's last level.
    CurveProjectionSet rising{};
    rising[1][4].start[15] = 32767 - 15;
    rising[1][4].slope[15] = 1;
    EXPECT_NO_THROW(CurveProjection(gamma, rising));
    rising[1][4].slope[15] = 2;
    EXPECT_THROW(CurveProjection(gamma, rising), std::invalid_argument);
}

} // namespace
} // namespace orva
