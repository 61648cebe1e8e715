#include "core/mix/RowMixer.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace orva {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

// The integer nearest to s / 3; a third never ends in a half.
int nearestThird(int s)
{
    return static_cast<int>(std::lround(s / 3.0));
}

// The output of one pixel, written out straight from the mixing rules.
void referencePixel(TMixMode mode, const GammaTable& t, ChannelOffsets o, const std::uint8_t* l,
                    const std::uint8_t* r, std::uint8_t* out)
{
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    switch (mode) {
    case TMixMode::mmColour:
        out[0] = t[clamp(r[0] - o.blue)];
        out[1] = t[clamp(r[1] - o.green)];
        out[2] = t[clamp(l[2] - o.red)];
        break;
    case TMixMode::mmMono:
        out[0] = out[1] = t[nearestThird(r[0] + r[1] + r[2])];
        out[2] = t[nearestThird(l[0] + l[1] + l[2])];
        break;
    case TMixMode::mmHalfColour:
        out[0] = t[clamp(r[0] - o.blue)];
        out[1] = t[clamp(r[1] - o.green)];
        out[2] = t[nearestThird(std::clamp(l[0] + l[1] + l[2] + 96 - 3 * o.red, 0, 765))];
        break;
    default:
        FAIL() << "the reference covers the window's three modes only";
    }
}

struct KernelCase {
    TMixMode mode;
    int gamma;
    ChannelOffsets offsets;
};

class RowKernel : public testing::TestWithParam<KernelCase> {};

// Rows of every length around the kernel's internal block size, so that the
// first, middle and last pixels of every block are compared.
TEST_P(RowKernel, MatchesTheRulesPixelForPixel)
{
    const KernelCase c = GetParam();
    const GammaTable gamma = BuildGammaTable(c.gamma);
    RowMixer mixer(gamma);
    mixer.SetMode(c.mode, Glasses::RedCyan, c.offsets);
    for (int count : {1, 2, 7, 255, 256, 257, 600}) {
        const Bytes left = NoiseBytes(3 * count, 1 + count);
        const Bytes right = NoiseBytes(3 * count, 2 + count);
        Bytes out(3 * count + 1, 0xAB), expected(3 * count + 1, 0xAB);
        mixer.MixRow(left.data(), right.data(), out.data(), count);
        for (int i = 0; i < count; ++i)
            referencePixel(c.mode, gamma, c.offsets, &left[3 * i], &right[3 * i], &expected[3 * i]);
        EXPECT_EQ(out, expected) << "row of " << count
                                 << " pixels"; // the byte after stays untouched
    }
}

INSTANTIATE_TEST_SUITE_P(ModesAndSettings, RowKernel,
                         testing::Values(KernelCase{TMixMode::mmColour, 0, {0, 0, 0}},
                                         KernelCase{TMixMode::mmColour, 6, {10, -5, 20}},
                                         KernelCase{TMixMode::mmColour, -64, {-128, 64, -64}},
                                         KernelCase{TMixMode::mmMono, 0, {0, 0, 0}},
                                         KernelCase{TMixMode::mmMono, 37, {50, 50, 50}},
                                         KernelCase{TMixMode::mmHalfColour, 0, {0, 0, 0}},
                                         KernelCase{TMixMode::mmHalfColour, -20, {128, -64, 64}},
                                         KernelCase{TMixMode::mmHalfColour, 64, {-128, 33, -7}}));

} // namespace
} // namespace orva
