#include "core/align/AlignmentSuggestion.h"
#include "core/mix/StereoShift.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <random>

namespace orva {
namespace {

using namespace testing_support;

// Overlapping rectangles of random colours and sizes: structure at every
// scale, so that both a small copy and the full picture have something to match.
TBitmap24 randomScene(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    TBitmap24 scene = FilledPicture(width, height, {128, 128, 128});
    for (int i = 0; i < 600; ++i) {
        const int w = 4 + static_cast<int>(random() % 80), h = 4 + static_cast<int>(random() % 80);
        const int x0 = static_cast<int>(random() % width), y0 = static_cast<int>(random() % height);
        const Bgr colour{static_cast<std::uint8_t>(byte(random)),
                         static_cast<std::uint8_t>(byte(random)),
                         static_cast<std::uint8_t>(byte(random))};
        for (int y = y0; y < std::min(height, y0 + h); ++y)
            for (int x = x0; x < std::min(width, x0 + w); ++x)
                SetPixel(scene, x, y, colour);
    }
    return scene;
}

TBitmap24 crop(const TBitmap24& picture, int left, int top, int width, int height)
{
    TBitmap24 part(width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(picture.Row(top + y) + 3 * left, 3 * width, part.Row(y));
    return part;
}

int horizontalDistance(int depth)
{
    const TStereoShift shift = SplitShift(depth, 0);
    return shift.RightX + shift.LeftX;
}

int verticalDistance(int upDown)
{
    const TStereoShift shift = SplitShift(0, upDown);
    return shift.RightY + shift.LeftY;
}

TEST(DepthForDistance, ReachesEveryDistanceWithTheSmallestMargin)
{
    for (int distance = -40; distance <= 40; ++distance) {
        const int depth = DepthForDistance(distance);
        EXPECT_EQ(horizontalDistance(depth), distance) << distance;
        EXPECT_EQ(SplitShift(depth, 0).MarginX, (std::abs(distance) + 1) / 2) << distance;
    }
    EXPECT_EQ(DepthForDistance(1), -3);
    EXPECT_EQ(DepthForDistance(-1), 1);
    EXPECT_EQ(DepthForDistance(-3), 5);
    EXPECT_EQ(DepthForDistance(4), -4);
}

TEST(UpDownForDistance, ReachesEveryDistanceButMinusOne)
{
    for (int distance = -40; distance <= 40; ++distance) {
        const std::optional<int> upDown = UpDownForDistance(distance);
        if (distance == -1) {
            EXPECT_FALSE(upDown);
            continue;
        }
        ASSERT_TRUE(upDown) << distance;
        EXPECT_EQ(verticalDistance(*upDown), distance) << distance;
    }
}

struct KnownShift {
    int dx, dy;
};

class SuggestAlignmentOnAShiftedPair : public testing::TestWithParam<KnownShift> {};

TEST_P(SuggestAlignmentOnAShiftedPair, FindsTheShift)
{
    const auto [dx, dy] = GetParam();
    constexpr int Margin = 40, Width = 600, Height = 400;
    const TBitmap24 scene = randomScene(Width + 2 * Margin, Height + 2 * Margin, 7);
    // right (x + dx, y + dy) = left (x, y)
    const TBitmap24 left = crop(scene, Margin, Margin, Width, Height);
    const TBitmap24 right = crop(scene, Margin - dx, Margin - dy, Width, Height);

    const AlignmentSuggestion suggestion = SuggestAlignment(left, right);
    EXPECT_EQ(suggestion.distanceX, dx);
    EXPECT_EQ(suggestion.distanceY, dy);
    EXPECT_EQ(horizontalDistance(suggestion.depth), dx);
    if (dy != -1)
        EXPECT_EQ(verticalDistance(suggestion.upDown), dy);
    else
        EXPECT_TRUE(suggestion.upDown == 0 || suggestion.upDown == 2) << suggestion.upDown;
    EXPECT_GT(suggestion.confidence, 0.9);
}

INSTANTIATE_TEST_SUITE_P(Cases, SuggestAlignmentOnAShiftedPair,
                         testing::Values(KnownShift{0, 0}, KnownShift{6, 0}, KnownShift{-6, 2},
                                         KnownShift{7, -3}, KnownShift{-9, 5}, KnownShift{1, 1},
                                         KnownShift{-1, -4}, KnownShift{30, -1},
                                         KnownShift{-33, 12}));

TEST(SuggestAlignment, UnrelatedPicturesGiveLowConfidence)
{
    const AlignmentSuggestion suggestion =
        SuggestAlignment(randomScene(400, 300, 1), randomScene(400, 300, 2));
    EXPECT_LT(suggestion.confidence, 0.3);
}

TEST(SuggestAlignment, IdenticalPicturesOfAnySizeNeedNoShift)
{
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{40, 1},
                                        std::pair{1, 40}, std::pair{2000, 20}}) {
        const TBitmap24 picture = randomScene(width, height, 3);
        const AlignmentSuggestion suggestion = SuggestAlignment(picture, picture);
        EXPECT_EQ(suggestion.depth, 0) << width << "x" << height;
        EXPECT_EQ(suggestion.upDown, 0) << width << "x" << height;
    }
}

TEST(SuggestAlignment, BundledSampleLinesUpBehindTheScreen)
{
    // The sample's views meet at the screen; the floor and the far spheres lie
    // behind it, so their details sit further right in the right picture.
    TBitmap24 left, right;
    left.Load(ORVA_SAMPLES_DIR "/left.bmp");
    right.Load(ORVA_SAMPLES_DIR "/right.bmp");
    const AlignmentSuggestion suggestion = SuggestAlignment(left, right);
    EXPECT_EQ(suggestion.distanceY, 0);
    EXPECT_GT(suggestion.distanceX, 0);
    EXPECT_LT(suggestion.distanceX, 32); // the distance of a point at infinity
    EXPECT_GT(suggestion.confidence, 0.3);
}

} // namespace
} // namespace orva
