// The lens distortion model and its fit, on hand-worked points and on
// matches made with a known distortion.
#include "align/LensFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orva {
namespace {

struct StraighteningCase {
    double k;
    cv::Point2d centre, seen, straight;
};

class LensStraightening : public testing::TestWithParam<StraighteningCase> {};

TEST_P(LensStraightening, MovesAPointAlongItsRadiusAndBack)
{
    const StraighteningCase& c = GetParam();
    const LensDistortion lens{c.k, c.centre};
    const cv::Point2d straight = lens.straightened(c.seen);
    EXPECT_NEAR(straight.x, c.straight.x, 1e-9);
    EXPECT_NEAR(straight.y, c.straight.y, 1e-9);
    const cv::Point2d back = lens.seen(straight);
    EXPECT_NEAR(back.x, c.seen.x, 1e-9);
    EXPECT_NEAR(back.y, c.seen.y, 1e-9);
}

// Worked by hand: r² = 1 in the second and third rows, 0.25 in the fourth.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, LensStraightening,
    testing::Values(StraighteningCase{0, {0, 0}, {0.7, -0.4}, {0.7, -0.4}},
                    StraighteningCase{-0.1, {0, 0}, {1, 0}, {1 / 0.9, 0}},
                    StraighteningCase{0.2, {0.1, -0.05}, {0.7, 0.75}, {0.6, -0.05 + 0.8 / 1.2}},
                    StraighteningCase{-0.2, {0, 0}, {0.3, -0.4}, {0.3 / 0.95, -0.4 / 0.95}},
                    StraighteningCase{-0.1, {0.2, 0.1}, {0.2, 0.1}, {0.2, 0.1}}));

// A rig whose lenses share the distortion k: a room far away (small
// horizontal distances) and a board near the cameras (large ones), the
// right view 0.04 lower, and a fifth of the matches wrong.
std::vector<MatchedPoint> matchesThrough(double k, cv::Point2d leftCentre, cv::Point2d rightCentre)
{
    cv::RNG random(7);
    const LensDistortion left{k, leftCentre}, right{k, rightCentre};
    std::vector<MatchedPoint> matches;
    for (int i = 0; i < 400; ++i) {
        const cv::Point2d place(random.uniform(-0.95, 0.95), random.uniform(-0.7, 0.7));
        const bool near = i % 3 == 0;
        const double across = near ? random.uniform(-0.6, -0.4) : random.uniform(-0.15, -0.1);
        cv::Point2d partner(place.x + across, place.y + 0.04 + random.gaussian(0.0005));
        if (i % 5 == 4)
            partner.y += random.uniform(-0.2, 0.2);
        matches.push_back({left.seen(place), right.seen(partner)});
    }
    return matches;
}

struct KnownLens {
    double k;
};

class LensFitOfKnownLenses : public testing::TestWithParam<KnownLens> {};

TEST_P(LensFitOfKnownLenses, FindsTheDistortionAndTheRowsBehindIt)
{
    const cv::Point2d leftCentre(0, 0), rightCentre(0.01, -0.02);
    const double tolerance = 1.0 / 320;
    const LensFit fitted = FitWithLens(matchesThrough(GetParam().k, leftCentre, rightCentre),
                                       leftCentre, rightCentre, tolerance, 0.75, 24);
    EXPECT_NEAR(fitted.k, GetParam().k, 0.0101);
    EXPECT_NEAR(fitted.fit.model.height(0, 0.04), 0, tolerance / 4);
    EXPECT_GT(fitted.fit.inliers.size(), 280u);
}

INSTANTIATE_TEST_SUITE_P(Lenses, LensFitOfKnownLenses,
                         testing::Values(KnownLens{-0.1}, KnownLens{-0.05}, KnownLens{0.08}));

// Straight lenses keep the fit free of a lens term.
TEST(LensFitOfStraightLenses, KeepsNoDistortion)
{
    const LensFit fitted =
        FitWithLens(matchesThrough(0, {0, 0}, {0, 0}), {0, 0}, {0, 0}, 1.0 / 320, 0.75, 24);
    EXPECT_EQ(fitted.k, 0);
}

} // namespace
} // namespace orva
