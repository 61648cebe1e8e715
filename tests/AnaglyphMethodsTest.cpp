// The methods beyond the window's three modes: Dubois's projection and the
// optimised red channel, checked by worked pixels and against a plain
// double-precision reference.
#include "DuboisProjection.h"
#include "GammaTable.h"
#include "RowMixer.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace orva {
namespace {

using testing_support::Bgr;

Bgr mixPixel(TMixMode mode, int gamma, ChannelOffsets offsets, Bgr left, Bgr right)
{
    RowMixer mixer(BuildGammaTable(gamma));
    mixer.SetMode(mode, offsets);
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

TEST(DuboisProjection, MatchesTheDoublePrecisionReference)
{
    std::mt19937 random(2001);
    std::uniform_int_distribution<int> byte(0, 255);
    constexpr int Count = 200000;
    std::vector<std::uint8_t> left(3 * Count), right(3 * Count), out(3 * Count);
    for (auto* row : {&left, &right})
        std::generate(row->begin(), row->end(),
                      [&] { return static_cast<std::uint8_t>(byte(random)); });
    DuboisProjection(BuildGammaTable(0)).MixRow(left.data(), right.data(), out.data(), Count);

    int differing = 0;
    for (int i = 0; i < Count; ++i)
        for (int channel = 0; channel < 3; ++channel) {
            double linear = 0;
            for (int in = 0; in < 3; ++in)
                linear += DuboisLeft[channel][in] * referenceDecode(left[3 * i + 2 - in]) +
                          DuboisRight[channel][in] * referenceDecode(right[3 * i + 2 - in]);
            const int expected = referenceEncode(linear);
            const int got = out[3 * i + 2 - channel];
            ASSERT_LE(std::abs(got - expected), 1) << "pixel " << i << " channel " << channel;
            differing += got != expected;
        }
    // Only sums between a rounding step and the centre of the 2^-16-wide
    // bucket that holds it round the other way: about one in a thousand.
    EXPECT_LT(differing, 3 * Count / 500);
}

TEST(OptimisedRed, FollowsThePowerCurveForEveryGreenAndBlue)
{
    RowMixer mixer(BuildGammaTable(0));
    mixer.SetMode(TMixMode::mmOptimised, {});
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
