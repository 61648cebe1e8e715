// Each mode through each pair of glasses, on one hand-worked pixel: the left
// view must reach exactly the channels the left filter passes.
#include "core/mix/GammaTable.h"
#include "core/mix/RowMixer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace orva {
namespace {

struct Rgb {
    int red, green, blue;
};

// Left: mean 110, sum 330, 7 × green + 3 × blue = 790. Right: mean 100.
constexpr Rgb Left{200, 100, 30};
constexpr Rgb Right{20, 60, 220};

struct RoutingCase {
    TMixMode mode;
    Glasses glasses;
    ChannelOffsets offsets;
    Rgb left, right;
    Rgb expected;
    // Dubois's projections are worked out in doubles; the kernel's fixed
    // point may land one level off.
    int tolerance = 0;
};

Rgb mixed(const RoutingCase& c)
{
    RowMixer mixer(BuildGammaTable(0));
    mixer.SetMode(c.mode, c.glasses, c.offsets);
    const std::array<std::uint8_t, 3> left{static_cast<std::uint8_t>(c.left.blue),
                                           static_cast<std::uint8_t>(c.left.green),
                                           static_cast<std::uint8_t>(c.left.red)};
    const std::array<std::uint8_t, 3> right{static_cast<std::uint8_t>(c.right.blue),
                                            static_cast<std::uint8_t>(c.right.green),
                                            static_cast<std::uint8_t>(c.right.red)};
    std::array<std::uint8_t, 3> out{};
    mixer.MixRow(left.data(), right.data(), out.data(), 1);
    return {out[2], out[1], out[0]};
}

using G = Glasses;
using M = TMixMode;
constexpr Rgb Black{0, 0, 0};

const RoutingCase Cases[] = {
    {M::mmMono, G::RedCyan, {}, Left, Right, {110, 100, 100}},
    {M::mmColour, G::RedCyan, {}, Left, Right, {200, 60, 220}},
    // (330 + 96) / 3 = 142.
    {M::mmHalfColour, G::RedCyan, {}, Left, Right, {142, 60, 220}},
    // 255 × (790 / 2550)^(1 / 1.5) = 116.8.
    {M::mmOptimised, G::RedCyan, {}, Left, Right, {117, 60, 220}},
    {M::mmMono, G::GreenMagenta, {}, Left, Right, {100, 110, 100}},
    {M::mmColour, G::GreenMagenta, {}, Left, Right, {20, 100, 220}},
    {M::mmHalfColour, G::GreenMagenta, {}, Left, Right, {20, 142, 220}},
    {M::mmMono, G::AmberBlue, {}, Left, Right, {110, 110, 100}},
    {M::mmColour, G::AmberBlue, {}, Left, Right, {200, 100, 220}},
    {M::mmHalfColour, G::AmberBlue, {}, Left, Right, {142, 142, 220}},
    // The offsets move the output channel they name, whichever eye feeds it.
    {M::mmColour, G::GreenMagenta, {10, -20, 5}, Left, Right, {10, 120, 215}},
    // (330 + 96 − 30) / 3 = 132, (330 + 96 + 60) / 3 = 162.
    {M::mmHalfColour, G::AmberBlue, {10, -20, 5}, Left, Right, {132, 162, 215}},
    // Dubois: a pure primary through one column of the matrix, encoded by
    // sRGB: 255 × sRGB(0.668) = 213.4, sRGB(0.705) = 218.5, sRGB(0.075) =
    // 77.4, sRGB(0.911) = 244.8; negative light clips to 0.
    {M::mmDubois, G::GreenMagenta, {}, {0, 255, 0}, Black, {0, 213, 0}, 1},
    {M::mmDubois, G::GreenMagenta, {}, Black, {0, 255, 0}, {219, 0, 77}, 1},
    {M::mmDubois, G::AmberBlue, {}, {255, 0, 0}, Black, {255, 0, 0}, 1},
    {M::mmDubois, G::AmberBlue, {}, Black, {0, 0, 255}, {0, 0, 245}, 1},
};

TEST(Glasses, RouteEachViewToTheChannelsItsFilterPasses)
{
    for (const RoutingCase& c : Cases) {
        const Rgb out = mixed(c);
        const auto where = testing::Message() << "mode " << static_cast<int>(c.mode) << ", glasses "
                                              << GlassesFiltersOf(c.glasses).name;
        EXPECT_LE(std::abs(out.red - c.expected.red), c.tolerance) << where << ", red";
        EXPECT_LE(std::abs(out.green - c.expected.green), c.tolerance) << where << ", green";
        EXPECT_LE(std::abs(out.blue - c.expected.blue), c.tolerance) << where << ", blue";
    }
}

TEST(Glasses, OptimisedRedIsRefusedForOtherFilters)
{
    RowMixer mixer(BuildGammaTable(0));
    for (const Glasses glasses : {G::GreenMagenta, G::AmberBlue})
        EXPECT_THROW(mixer.SetMode(M::mmOptimised, glasses, {}), std::invalid_argument);
}

} // namespace
} // namespace orva
