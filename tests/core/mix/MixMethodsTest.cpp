// The table of methods: the names the command line takes, that its channel
// offsets column says what the kernels do for every pair of glasses, and that
// the glasses' matrices keep white white.
#include "core/mix/MixMethods.h"
#include "core/mix/GammaTable.h"
#include "core/mix/RowMixer.h"
#include "core/mix/projection/LinearProjection.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orva {
namespace {

TEST(MixMethods, AreFoundByEveryCommandLineSpelling)
{
    const struct {
        const char* name;
        TMixMode mode;
    } names[] = {{"colour", TMixMode::mmColour},       {"color", TMixMode::mmColour},
                 {"mono", TMixMode::mmMono},           {"half", TMixMode::mmHalfColour},
                 {"dubois", TMixMode::mmDubois},       {"optimised", TMixMode::mmOptimised},
                 {"optimized", TMixMode::mmOptimised}, {"faithful", TMixMode::mmFaithful}};
    for (const auto& n : names) {
        const MixMethod* method = FindMixMethod(n.name);
        ASSERT_NE(method, nullptr) << n.name;
        EXPECT_EQ(method->mode, n.mode) << n.name;
        EXPECT_EQ(&MixMethodOf(n.mode), method) << n.name;
    }
    for (const char* unknown : {"", "Colour", "dub", "mono "})
        EXPECT_EQ(FindMixMethod(unknown), nullptr) << '"' << unknown << '"';
    EXPECT_EQ(MixMethodNames(), (std::vector<std::string_view>{"colour", "mono", "half", "dubois",
                                                               "optimised", "faithful"}));
}

// Mixes noise with offsets far from zero and with none: a method whose
// column says it uses the offsets must give other bytes, one that says it
// does not the same.
TEST(MixMethods, SayWhetherTheChannelOffsetsChangeTheResult)
{
    constexpr int Count = 500;
    const std::vector<std::uint8_t> left = testing_support::NoiseBytes(3 * Count, 7);
    const std::vector<std::uint8_t> right = testing_support::NoiseBytes(3 * Count, 8);
    for (const MixMethod& method : MixMethods())
        for (const GlassesFilters& filters : AllGlasses()) {
            if (method.onlyFor && *method.onlyFor != filters.glasses)
                continue;
            std::vector<std::uint8_t> plain(3 * Count), offset(3 * Count);
            RowMixer mixer(BuildGammaTable(0));
            mixer.SetMode(method.mode, filters.glasses, {});
            mixer.MixRow(left.data(), right.data(), plain.data(), Count);
            mixer.SetMode(method.mode, filters.glasses, {60, -40, 30});
            mixer.MixRow(left.data(), right.data(), offset.data(), Count);
            EXPECT_EQ(plain != offset, method.usesOffsets)
                << method.names[0] << ", " << filters.name;
        }
}

TEST(Glasses, DuboisMatricesKeepWhiteWhite)
{
    for (const GlassesFilters& filters : AllGlasses()) {
        for (int row = 0; row < 3; ++row) {
            double sum = 0;
            for (double coefficient : filters.dubois[row])
                sum += coefficient;
            // Coefficients given to three decimals sum to 0.999 or 1.001 at worst,
            // which doubles put a hair beyond 0.001.
            EXPECT_NEAR(sum, 1, 0.001 + 1e-12) << filters.name << ", output channel " << row;
        }
        EXPECT_NO_THROW(LinearProjection(BuildGammaTable(0), filters.dubois)) << filters.name;
    }
    EXPECT_EQ(GlassesNames(),
              (std::vector<std::string_view>{"red-cyan", "green-magenta", "amber-blue"}));
}

} // namespace
} // namespace orva
