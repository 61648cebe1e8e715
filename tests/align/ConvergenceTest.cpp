// Which depth the aligner puts on the screen, on scenes built with known
// distances between the views.
#include "align/PairAligner.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace orva {
namespace {

constexpr int Width = 960, Height = 640;

// A layer of the scene wide enough to be cut at any distance up to Spare.
constexpr int Spare = 64;

cv::Mat hazySky(cv::RNG& random)
{
    // Faint clouds: smooth noise a few grey levels deep over a bright sky.
    cv::Mat noise(Height, Width + Spare, CV_32F);
    random.fill(noise, cv::RNG::NORMAL, 0, 1);
    cv::GaussianBlur(noise, noise, {0, 0}, 5);
    cv::normalize(noise, noise, 186, 194, cv::NORM_MINMAX);
    cv::Mat sky;
    noise.convertTo(sky, CV_8U);
    return sky;
}

cv::Mat busyGround(cv::RNG& random)
{
    cv::Mat ground(Height, Width + Spare, CV_8U, cv::Scalar(90));
    for (int i = 0; i < 1500; ++i) {
        const cv::Point corner(random.uniform(0, ground.cols), random.uniform(0, Height));
        const cv::Size size(random.uniform(3, 30), random.uniform(3, 30));
        cv::rectangle(ground, cv::Rect(corner, size), cv::Scalar(random.uniform(0, 256)),
                      cv::FILLED);
    }
    return ground;
}

// The two views of a layered scene: the sky above skyRows, the ground below,
// each lying its distance further right in the right view.
struct Scene {
    cv::Mat left, right;
};

Scene layeredScene(int skyRows, int skyDistance, int groundDistance)
{
    cv::RNG random(7);
    const cv::Mat sky = hazySky(random), ground = busyGround(random);
    Scene scene{cv::Mat(Height, Width, CV_8U), cv::Mat(Height, Width, CV_8U)};
    for (auto [layer, rows, distance] :
         {std::tuple{&sky, cv::Range(0, skyRows), skyDistance},
          std::tuple{&ground, cv::Range(skyRows, Height), groundDistance}}) {
        (*layer)(rows, cv::Range(Spare, Spare + Width)).copyTo(scene.left.rowRange(rows));
        (*layer)(rows, cv::Range(Spare - distance, Spare - distance + Width))
            .copyTo(scene.right.rowRange(rows));
    }
    cv::cvtColor(scene.left, scene.left, cv::COLOR_GRAY2BGR);
    cv::cvtColor(scene.right, scene.right, cv::COLOR_GRAY2BGR);
    return scene;
}

// A view given to the aligner as it is.
ViewCopy viewOf(const cv::Mat& picture)
{
    return {{picture.data, picture.cols, picture.rows, picture.step}, {picture.cols, picture.rows}};
}

// A hazy sky over a third of the picture lies 40 px apart; the busy ground
// below it, where nearly every feature is, 12 px.
TEST(Convergence, FarFindsALowTextureBackgroundBehindABusyMidGround)
{
    const Scene scene = layeredScene(Height / 3, 40, 12);
    const AlignmentEstimate far =
        EstimateAlignment(viewOf(scene.left), viewOf(scene.right), Convergence::Far);
    EXPECT_NEAR(far.farDistance, 40, 2);
    EXPECT_NEAR(far.nearDistance, 12, 2);
    EXPECT_NEAR(far.correction.convergenceShift, -40, 2);
}

TEST(Convergence, NearPutsTheNearestDetailOnTheScreenAndNoneMovesNothing)
{
    const Scene scene = layeredScene(Height / 3, 40, 12);
    EXPECT_NEAR(EstimateAlignment(viewOf(scene.left), viewOf(scene.right), Convergence::Near)
                    .correction.convergenceShift,
                -12, 2);
    EXPECT_EQ(EstimateAlignment(viewOf(scene.left), viewOf(scene.right), Convergence::None)
                  .correction.convergenceShift,
              0);
}

} // namespace
} // namespace orva
