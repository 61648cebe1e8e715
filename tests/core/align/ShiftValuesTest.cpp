#include "core/align/ShiftValues.h"
#include "core/mix/StereoShift.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace orva {
namespace {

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

} // namespace
} // namespace orva
