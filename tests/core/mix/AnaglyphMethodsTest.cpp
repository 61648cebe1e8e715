// Worked pixels of every mode, and the methods beyond the window's three
// modes: Dubois's projection and the optimised red channel, also checked
// against a plain double-precision reference; every projection kernel is held
// to the bytes its fixed-point definition gives.
#include "core/mix/GammaTable.h"
#include "core/mix/MixMethods.h"
#include "core/mix/RowMixer.h"
#include "core/mix/projection/LinearFixedPoint.h"
#include "core/mix/projection/LinearProjection.h"
#include "core/mix/projection/LinearRowAvx512.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace orva {
namespace {

using testing_support::Bgr;

Bgr mixPixel(TMixMode mode, int gamma, ChannelOffsets offsets, Bgr left, Bgr right)
{
    RowMixer mixer(BuildGammaTable(gamma));
    mixer.SetMode(mode, Glasses::RedCyan, offsets);
    Bgr out{};
    mixer.MixRow(&left.b, &right.b, &out.b, 1);
    return out;
}

struct WorkedPixel {
    TMixMode mode;
    int gamma;
    ChannelOffsets offsets;
    Bgr left, right, expected;
};

class MethodWorkedPixel : public testing::TestWithParam<WorkedPixel> {};

TEST_P(MethodWorkedPixel, GivesTheWorkedValue)
{
    const WorkedPixel& c = GetParam();
    EXPECT_EQ(mixPixel(c.mode, c.gamma, c.offsets, c.left, c.right), c.expected);
}

// Pixels are (blue, green, red).
INSTANTIATE_TEST_SUITE_P(
    Cases, MethodWorkedPixel,
    testing::Values(
        // The window's modes, with the tone curve at 0, which changes nothing:
        // where thirds round, and where half-colour's red offset and bounds meet.
        // Left sum 2: 0.67 gives 1; right sum 1: 0.33 gives 0.
        WorkedPixel{TMixMode::mmMono, 0, {}, {0, 0, 2}, {1, 0, 0}, {0, 0, 1}},
        // Left 764: 254.67 gives 255; right 303 is exactly 101. Offsets play no part.
        WorkedPixel{
            TMixMode::mmMono, 0, {40, 5, 5}, {255, 254, 255}, {100, 101, 102}, {101, 101, 255}},
        // Red: 5 + 96 − 3 × 33 = 2, a third 0.67 gives 1; green and blue as stored.
        WorkedPixel{TMixMode::mmHalfColour, 0, {33, 0, 0}, {1, 3, 1}, {20, 30, 40}, {20, 30, 1}},
        // Red: 765 + 96 + 384 is bounded to 765, 255; blue 250 + 5, green 5 − 10 bounded to 0.
        WorkedPixel{
            TMixMode::mmHalfColour, 0, {-128, 10, -5}, {255, 255, 255}, {250, 5, 9}, {255, 0, 255}},
        // Red: 0 + 96 − 384 is bounded to 0.
        WorkedPixel{TMixMode::mmHalfColour, 0, {128, 0, 0}, {0, 0, 0}, {7, 8, 9}, {7, 8, 0}},
        // Colour: each channel less its offset, bounded.
        WorkedPixel{TMixMode::mmColour, 0, {30, -20, 10}, {1, 2, 20}, {5, 250, 60}, {0, 255, 0}},
        // Linear sums: red 0.356481, green 0.005588, blue 0.106575.
        WorkedPixel{TMixMode::mmDubois, 0, {}, {40, 120, 200}, {90, 60, 30}, {92, 17, 161}},
        // Offsets have no effect; the tone curve applies to every channel.
        WorkedPixel{
            TMixMode::mmDubois, 6, {10, -5, 20}, {40, 120, 200}, {90, 60, 30}, {86, 15, 155}},
        WorkedPixel{TMixMode::mmDubois, 0, {}, {0, 0, 255}, {255, 255, 0}, {255, 214, 163}},
        // Mid grey in both eyes stays mid grey; black and white stay put.
        WorkedPixel{TMixMode::mmDubois, 0, {}, {128, 128, 128}, {128, 128, 128}, {128, 128, 128}},
        WorkedPixel{TMixMode::mmDubois, 0, {}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
        WorkedPixel{TMixMode::mmDubois, 0, {}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        // 255 × (96 / 255)^(1/1.5) = 132.95 → 133; less RedPos 10 → T[123] = 117.
        // Green and blue as in colour mode: T[65] = 60, T[70] = 65.
        WorkedPixel{
            TMixMode::mmOptimised, 6, {10, -5, 20}, {40, 120, 200}, {90, 60, 30}, {65, 60, 117}},
        // 255 × (130 / 255)^(1/1.5) = 162.73 → 163; the left red plays no part.
        WorkedPixel{TMixMode::mmOptimised, 0, {}, {200, 100, 0}, {1, 2, 3}, {1, 2, 163}},
        WorkedPixel{TMixMode::mmOptimised, 0, {-128, 0, 0}, {255, 255, 0}, {0, 0, 0}, {0, 0, 255}},
        WorkedPixel{
            TMixMode::mmOptimised, 0, {128, 0, 0}, {255, 255, 255}, {0, 0, 0}, {0, 0, 127}}));

double referenceDecode(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int referenceEncode(double linear)
{
    linear = std::clamp(linear, 0.0, 1.0);
    const double e =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<int>(std::nearbyint(255 * e));
}

const ProjectionMatrix& duboisMatrix()
{
    return MatrixOf(MixMethodOf(TMixMode::mmDubois), Glasses::RedCyan);
}

std::string kernelName(const testing::TestParamInfo<LinearKernel>& info)
{
    return info.param == LinearKernel::Portable ? "Portable" : "Avx512";
}

// Every kernel; one this processor cannot run is skipped, saying why.
class ProjectionKernels : public testing::TestWithParam<LinearKernel> {
protected:
    void SetUp() override
    {
        const std::vector<LinearKernel> available = AvailableLinearKernels();
        if (std::find(available.begin(), available.end(), GetParam()) == available.end())
            GTEST_SKIP() << "this processor lacks AVX-512 F, BW or VBMI, which the kernel needs";
    }
};

// The bytes LinearFixedPoint defines, worked out one channel at a time: the
// exact sum of weight × linear light over the six input bytes, its bucket
// (the sum over 2^16, rounded down) and that bucket's encoding.
void fixedPointRow(const LinearFixedPoint& fixed, const std::uint8_t* left,
                   const std::uint8_t* right, std::uint8_t* out, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::uint8_t inputs[6] = {left[3 * i],  left[3 * i + 1],  left[3 * i + 2],
                                        right[3 * i], right[3 * i + 1], right[3 * i + 2]};
        for (int byte = 0; byte < 3; ++byte) {
            std::int64_t sum = std::int64_t{fixed.lift[byte]} * 65536;
            for (int in = 0; in < 6; ++in)
                sum += std::int64_t{fixed.weights[byte][in]} * fixed.linear[inputs[in]];
            const std::int64_t bucket =
                sum >= 0 ? sum / 65536 : -((-sum + 65535) / 65536); // rounded down
            out[3 * i + byte] = fixed.EncodeBucket(bucket);
        }
    }
}

TEST_P(ProjectionKernels, MatchTheDoublePrecisionReference)
{
    std::mt19937 random(2001);
    std::uniform_int_distribution<int> byte(0, 255);
    constexpr int Count = 200000;
    std::vector<std::uint8_t> left(3 * Count), right(3 * Count), out(3 * Count);
    for (auto* row : {&left, &right})
        std::generate(row->begin(), row->end(),
                      [&] { return static_cast<std::uint8_t>(byte(random)); });
    LinearProjection(BuildGammaTable(0), duboisMatrix(), GetParam())
        .MixRow(left.data(), right.data(), out.data(), Count);

    int differing = 0;
    for (int i = 0; i < Count; ++i)
        for (int channel = 0; channel < 3; ++channel) {
            double linear = 0;
            for (int in = 0; in < 3; ++in)
                linear += duboisMatrix()[channel][in] * referenceDecode(left[3 * i + 2 - in]) +
                          duboisMatrix()[channel][3 + in] * referenceDecode(right[3 * i + 2 - in]);
            const int expected = referenceEncode(linear);
            const int got = out[3 * i + 2 - channel];
            ASSERT_LE(std::abs(got - expected), 1) << "pixel " << i << " channel " << channel;
            differing += got != expected;
        }
    // Sixteen-bit linear light and weights, and sums taken at the centre of
    // their bucket, round the other way about once in six hundred.
    EXPECT_LT(differing, 3 * Count / 500);
}

// Rows of every length up to a few 16-pixel steps and a long one that reaches
// most buckets, through tone curves of both signs: the bytes match the
// fixed-point definition's, and no byte after the row's end is written.
TEST_P(ProjectionKernels, GiveTheFixedPointBytes)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> byte(0, 255);
    const auto randomRow = [&](int count) {
        std::vector<std::uint8_t> row(3 * static_cast<std::size_t>(count));
        std::generate(row.begin(), row.end(),
                      [&] { return static_cast<std::uint8_t>(byte(random)); });
        return row;
    };
    constexpr std::uint8_t Untouched = 0xA5;
    constexpr int Margin = 64;
    for (int gamma : {0, 6, -64, 64}) {
        const LinearFixedPoint fixed(BuildGammaTable(gamma), duboisMatrix());
        const LinearProjection tested(BuildGammaTable(gamma), duboisMatrix(), GetParam());
        std::vector<int> counts(50);
        std::iota(counts.begin(), counts.end(), 0);
        counts.push_back(200001);
        for (int count : counts) {
            const std::vector<std::uint8_t> left = randomRow(count), right = randomRow(count);
            std::vector<std::uint8_t> expected(3 * count), out(3 * count + Margin, Untouched);
            fixedPointRow(fixed, left.data(), right.data(), expected.data(), count);
            tested.MixRow(left.data(), right.data(), out.data(), count);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()))
                << "gamma " << gamma << ", " << count << " pixels";
            ASSERT_TRUE(std::all_of(out.begin() + 3 * count, out.end(),
                                    [](std::uint8_t b) { return b == Untouched; }))
                << count << " pixels";
        }
    }
}

// A matrix whose rows reach the projection's range with their lifts, one all
// positive, one all negative, one both, so that every bucket sum is as far
// out as a kernel must hold it: pixels with every input at 0 or 255 reach the
// extremes, noise the buckets between.
ProjectionMatrix edgeMatrix(double limit)
{
    // In 1024ths, so that the rows add up without rounding beyond the limit.
    const double sixth = std::floor((limit - 1) / 6 * 1024) / 1024, half = (limit - 0.5) / 2;
    return {{{sixth, sixth, sixth, sixth, sixth, sixth},
             {-sixth, -sixth, -sixth, -sixth, -sixth, -sixth},
             {half, -half / 2, 0, 0, -half / 2, 0}}};
}
constexpr ChannelLift EdgeLift{1, -1, 0.5};

// Every input at 0 or 255 in turn, then noise.
void edgePixels(std::vector<std::uint8_t>& left, std::vector<std::uint8_t>& right)
{
    for (int corner = 0; corner < 64; ++corner)
        for (int in = 0; in < 6; ++in)
            (in < 3 ? left : right).push_back(corner >> in & 1 ? 255 : 0);
    std::mt19937 random(15);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 3 * 4000; ++i) {
        left.push_back(static_cast<std::uint8_t>(byte(random)));
        right.push_back(static_cast<std::uint8_t>(byte(random)));
    }
}

// Runs kernel on the edge pixels and holds it to the fixed-point bytes.
template <typename Kernel> void expectFixedPointBytesAtEdge(double limit, const Kernel& kernel)
{
    std::vector<std::uint8_t> left, right;
    edgePixels(left, right);
    const int count = static_cast<int>(left.size() / 3);
    std::vector<std::uint8_t> expected(left.size()), out(left.size());
    fixedPointRow(LinearFixedPoint(BuildGammaTable(0), edgeMatrix(limit), EdgeLift), left.data(),
                  right.data(), expected.data(), count);
    kernel(left.data(), right.data(), out.data(), count);
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(
            std::equal(out.begin() + 3 * i, out.begin() + 3 * i + 3, expected.begin() + 3 * i))
            << "pixel " << i;
}

TEST_P(ProjectionKernels, GiveTheFixedPointBytesAtTheEdgeOfTheRange)
{
    const double limit = LinearRowPortable::CoefficientSumLimit;
    const LinearProjection projection(BuildGammaTable(0), edgeMatrix(limit), GetParam(), EdgeLift);
    expectFixedPointBytesAtEdge(limit, [&](auto... row) { projection.MixRow(row...); });
}

// The projection refuses matrices the portable kernel cannot hold, so the
// AVX-512 kernel is run directly at the edge of the range it states.
TEST(Avx512Kernel, GivesTheFixedPointBytesAtTheEdgeOfItsOwnRange)
{
#if defined(__x86_64__)
    if (!CanRunLinearRowAvx512())
        GTEST_SKIP() << "this processor lacks AVX-512 F, BW or VBMI, which the kernel needs";
    const LinearFixedPoint fixed(BuildGammaTable(0), edgeMatrix(Avx512CoefficientSumLimit),
                                 EdgeLift);
    expectFixedPointBytesAtEdge(Avx512CoefficientSumLimit,
                                [&](auto... row) { MixLinearRowAvx512(fixed, row...); });
#else
    GTEST_SKIP() << "the kernel is built for x86-64 only";
#endif
}

INSTANTIATE_TEST_SUITE_P(Every, ProjectionKernels,
                         testing::Values(LinearKernel::Portable, LinearKernel::Avx512), kernelName);

// Buckets are encoded by their square roots in blocks of 256 rather than one
// table entry each; where two buckets share a root the block may step early,
// which moves a handful of buckets by one.
TEST(LinearFixedPoint, EncodesEachBucketAsItsCentre)
{
    const LinearFixedPoint fixed(BuildGammaTable(0), duboisMatrix());
    int differing = 0, previous = 0;
    for (int bucket = 0; bucket <= LinearFixedPoint::LinearOne; ++bucket) {
        const int got = fixed.EncodeBucket(bucket);
        const int expected = referenceEncode((bucket + 0.5) / LinearFixedPoint::LinearOne);
        ASSERT_LE(std::abs(got - expected), 1) << "bucket " << bucket;
        ASSERT_GE(got, previous) << "bucket " << bucket;
        differing += got != expected;
        previous = got;
    }
    EXPECT_LT(differing, 64);
    EXPECT_EQ(fixed.EncodeBucket(-1), 0);
    EXPECT_EQ(fixed.EncodeBucket(LinearFixedPoint::LinearOne + 1), 255);
}

TEST(OptimisedRed, FollowsThePowerCurveForEveryGreenAndBlue)
{
    RowMixer mixer(BuildGammaTable(0));
    mixer.SetMode(TMixMode::mmOptimised, Glasses::RedCyan, {});
    for (int g = 0; g < 256; ++g)
        for (int b = 0; b < 256; ++b) {
            const Bgr left{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), 0};
            const Bgr right{};
            Bgr out{};
            mixer.MixRow(&left.b, &right.b, &out.b, 1);
            const double red = 255 * std::pow((0.7 * g + 0.3 * b) / 255, 1 / 1.5);
            ASSERT_EQ(out.r, std::nearbyint(red)) << g << "," << b;
        }
}

} // namespace
} // namespace orva
