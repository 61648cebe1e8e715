// Cancelling the ghosts of a projection whose weights lie near the edge of
// the kernels' range: the cancelled rows weigh more than any matrix file may,
// so they are shown at a lower contrast, never refused; a light projection
// keeps the contrast its picture measured.
#include "core/mix/AnaglyphComposer.h"
#include "core/mix/MixMethods.h"
#include "core/mix/crosstalk/CrosstalkCanceller.h"
#include "core/mix/projection/LinearProjection.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace orva {
namespace {

struct HeavyCase {
    const char* what;
    ProjectionMatrix matrix;
};

// Matrices the matrix file takes, each row adding up to at most 15.
const HeavyCase HeavyCases[] = {
    {"RedTwelveFold", {{{12, 0, 0, 0, 0, 0}, {}, {}}}},
    {"EveryRowAtTheLimit",
     {{{2.5, 2.5, 2.5, 2.5, 2.5, 2.5},
       {2.5, 2.5, 2.5, 2.5, 2.5, 2.5},
       {2.5, 2.5, 2.5, 2.5, 2.5, 2.5}}}},
    {"SignsMixed", {{{7.5, -7.5, 0, 0, 0, 0}, {0, 0, 0, -7.5, 7.5, 0}, {0, 0, 0, 0, -7.5, 7.5}}}},
    {"RightViewIntoTheLeftEye", {{{0, 0, 0, 15, 0, 0}, {}, {}}}},
};

// The measured ranges of a flat picture and those of one with deep ghosts.
const std::array<ShownRange, 2> MeasuredRanges[] = {{ShownRange{0, 1}, ShownRange{0, 1}},
                                                    {ShownRange{-1, 2}, ShownRange{-0.4, 1.3}}};

MixSettings cancelling(const ProjectionMatrix& matrix, Glasses glasses, GhostLeaks leaks,
                       const std::array<ShownRange, 2>& ranges)
{
    MixSettings settings{.mode = TMixMode::mmDubois, .glasses = glasses};
    settings.projection = GivenProjection{matrix, MatrixValues::Linear};
    settings.ghost = GhostCancelling{leaks, ranges[0], ranges[1]};
    return settings;
}

TEST(GhostKernelRange, HeavyProjectionsAreCancelledAtALowerContrastWithinTheKernels)
{
    for (const HeavyCase& heavy : HeavyCases)
        for (const GlassesFilters& filters : AllGlasses())
            for (const std::array<ShownRange, 2>& ranges : MeasuredRanges) {
                const std::string what = std::string(heavy.what) + ", " +
                                         std::string(filters.name) + ", from " +
                                         std::to_string(ranges[0].lowest);
                const MixSettings settings =
                    cancelling(heavy.matrix, filters.glasses, {0.5, 0.5}, ranges);
                std::optional<AnaglyphComposer> composer;
                ASSERT_NO_THROW(composer.emplace(settings)) << what;
                const GhostCancelling& shown = composer->ShownCancelling();
                EXPECT_LE(shown.Contrast(), settings.ghost->Contrast()) << what;
                // The blacks stay where the picture needs them; only the
                // whites make the room.
                EXPECT_EQ(shown.left.lowest, ranges[0].lowest) << what;
                EXPECT_EQ(shown.right.lowest, ranges[1].lowest) << what;
                EXPECT_GE(shown.left.highest, ranges[0].highest) << what;
                EXPECT_GE(shown.right.highest, ranges[1].highest) << what;

                CrosstalkCanceller canceller(filters.glasses, GhostLeaks{0.5, 0.5});
                canceller.CancelWithin(heavy.matrix);
                const CancellingProjection projection = canceller.Projection(shown);
                EXPECT_TRUE(
                    RowsWithin(projection.matrix, ExactCoefficientSumLimit(), projection.lift))
                    << what;
            }
}

TEST(GhostKernelRange, TheRedTwelveFoldOfAFlatPictureIsShownAtALowerContrast)
{
    const MixSettings settings =
        cancelling(HeavyCases[0].matrix, Glasses::RedCyan, {0.5, 0.5}, MeasuredRanges[0]);
    const AnaglyphComposer composer(settings);
    EXPECT_LT(composer.ShownCancelling().Contrast(), 1);
}

TEST(GhostKernelRange, ALightProjectionKeepsItsMeasuredRanges)
{
    for (const GlassesFilters& filters : AllGlasses())
        for (const std::array<ShownRange, 2>& ranges : MeasuredRanges) {
            const MixSettings settings =
                cancelling(MatrixOf(MixMethodOf(TMixMode::mmDubois), filters.glasses),
                           filters.glasses, {0.155, 0.046}, ranges);
            const AnaglyphComposer composer(settings);
            const GhostCancelling& shown = composer.ShownCancelling();
            EXPECT_EQ(shown.left.highest, ranges[0].highest) << filters.name;
            EXPECT_EQ(shown.right.highest, ranges[1].highest) << filters.name;
            EXPECT_EQ(shown.Contrast(), settings.ghost->Contrast()) << filters.name;
        }
}

} // namespace
} // namespace orva
