// The table of methods: the names the command line takes, that its channel
// offsets column says what the kernels do for every pair of glasses, and that
// the glasses' matrices keep white white.
#include "core/mix/MixMethods.h"
#include "core/mix/AnaglyphComposer.h"
#include "core/mix/GammaTable.h"
#include "core/mix/RowMixer.h"
#include "core/mix/projection/LinearProjection.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <optional>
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
            if (!IsMadeFor(method, filters.glasses))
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

TEST(MixMethods, DuboisMatricesKeepWhiteWhite)
{
    const MixMethod& dubois = MixMethodOf(TMixMode::mmDubois);
    for (const GlassesFilters& filters : AllGlasses())
        for (int row = 0; row < 3; ++row) {
            double sum = 0;
            for (double coefficient : MatrixOf(dubois, filters.glasses)[row])
                sum += coefficient;
            // Coefficients given to three decimals sum to 0.999 or 1.001 at worst,
            // which doubles put a hair beyond 0.001.
            EXPECT_NEAR(sum, 1, 0.001 + 1e-12) << filters.name << ", output channel " << row;
        }
    EXPECT_EQ(GlassesNames(),
              (std::vector<std::string_view>{"red-cyan", "green-magenta", "amber-blue"}));
}

// A method that projects is made for the glasses it has a matrix for; any
// other for those its onlyFor names, or for all.
TEST(MixMethods, AreMadeForTheGlassesTheirRowSays)
{
    const ProjectionMatrix some{};
    const struct {
        MixMethod method;
        std::string madeFor;
    } rows[] = {
        {{{"a"}, MixKernel::Projection, false, {}, {some}}, "red-cyan"},
        {{{"b"}, MixKernel::Projection, false, {}, {std::nullopt, some}}, "green-magenta"},
        {{{"c"}, MixKernel::Projection, false, {}, {some, std::nullopt, some}},
         "red-cyan or amber-blue"},
        {{{"d"}, MixKernel::OptimisedRed, true, Glasses::AmberBlue}, "amber-blue"},
        {{{"e"}, MixKernel::Colour, true}, "red-cyan or green-magenta or amber-blue"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(GlassesMadeFor(row.method), row.madeFor) << row.method.names[0];
        for (const GlassesFilters& filters : AllGlasses())
            EXPECT_EQ(IsMadeFor(row.method, filters.glasses),
                      row.madeFor.find(filters.name) != std::string::npos)
                << row.method.names[0] << ", " << filters.name;
    }
}

// A method that projects mixes, and cancels ghosts within its projection,
// as a projection given by its own matrix for the glasses does.
TEST(MixMethods, ThatProjectMixByTheirOwnMatrixForTheGlasses)
{
    constexpr int Count = 2000;
    const std::vector<std::uint8_t> left = testing_support::NoiseBytes(3 * Count, 11);
    const std::vector<std::uint8_t> right = testing_support::NoiseBytes(3 * Count, 12);
    const auto composed = [&](const MixSettings& settings) {
        std::vector<std::uint8_t> out(3 * Count);
        AnaglyphComposer(settings).ComposeRow(left.data(), right.data(), out.data(), Count);
        return out;
    };
    for (const MixMethod& method : MixMethods())
        for (const GlassesFilters& filters : AllGlasses()) {
            if (method.kernel != MixKernel::Projection || !IsMadeFor(method, filters.glasses))
                continue;
            for (const std::optional<GhostCancelling>& ghost :
                 {std::optional<GhostCancelling>{}, std::optional{GhostCancelling{}}}) {
                const MixSettings byMethod{
                    .mode = method.mode, .glasses = filters.glasses, .gamma = 6, .ghost = ghost};
                MixSettings byMatrix = byMethod;
                byMatrix.projection = GivenProjection{MatrixOf(method, filters.glasses)};
                EXPECT_EQ(composed(byMethod), composed(byMatrix))
                    << method.names[0] << ", " << filters.name
                    << (ghost ? ", ghosts cancelled" : "");
            }
        }
}

// Every matrix in the table is one the projection kernels take.
TEST(MixMethods, MatricesAreWithinTheKernelsRange)
{
    for (const MixMethod& method : MixMethods())
        for (const GlassesFilters& filters : AllGlasses()) {
            if (method.kernel != MixKernel::Projection || !IsMadeFor(method, filters.glasses))
                continue;
            EXPECT_NO_THROW(LinearProjection(BuildGammaTable(0), MatrixOf(method, filters.glasses)))
                << method.names[0] << ", " << filters.name;
        }
}

} // namespace
} // namespace orva
