#include "core/mix/StereoShift.h"

#include <gtest/gtest.h>

#include <climits>

namespace orva {
namespace {

struct ShiftRow {
    int value;
    int leftX, rightX, marginX;
    int leftY, rightY, marginY;
};

class SplitShiftTable : public testing::TestWithParam<ShiftRow> {};

TEST_P(SplitShiftTable, SplitsBothAxes)
{
    const ShiftRow r = GetParam();
    const TStereoShift shift = SplitShift(r.value, r.value);
    EXPECT_EQ(shift, (TStereoShift{r.leftX, r.rightX, r.leftY, r.rightY, r.marginX, r.marginY}));
}

// value, LeftX, RightX, MarginX, LeftY, RightY, MarginY
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, SplitShiftTable,
    testing::Values(ShiftRow{-5, 2, 1, 2, 2, 3, 3}, ShiftRow{-4, 2, 2, 2, 2, 2, 2},
                    ShiftRow{-3, 1, 0, 1, 1, 2, 2}, ShiftRow{-2, 1, 1, 1, 1, 1, 1},
                    ShiftRow{-1, 0, -1, 1, 0, 1, 1}, ShiftRow{0, 0, 0, 0, 0, 0, 0},
                    ShiftRow{1, 0, -1, 1, 0, 1, 1}, ShiftRow{2, -1, -1, 1, -1, -1, 1},
                    ShiftRow{3, -1, 0, 1, -1, -2, 2}, ShiftRow{4, -2, -2, 2, -2, -2, 2},
                    ShiftRow{5, -2, -1, 2, -2, -3, 3}));

TEST(SplitShift, HorizontalAndVerticalUseTheirOwnValue)
{
    const TStereoShift shift = SplitShift(3, 0);
    EXPECT_EQ(shift, (TStereoShift{-1, 0, 0, 0, 1, 0}));
}

TEST(StereoSize, ShrinksByTwiceTheMargins)
{
    const ResultSize size = StereoSize(640, 480, SplitShift(5, -3));
    EXPECT_EQ(size.width, 636);
    EXPECT_EQ(size.height, 476);
    EXPECT_FALSE(size.empty());
}

TEST(StereoSize, MarginOfHalfTheSizeIsEmpty)
{
    EXPECT_TRUE(StereoSize(10, 10, SplitShift(10, 0)).empty());
    EXPECT_TRUE(StereoSize(10, 10, SplitShift(0, 9)).empty());
    EXPECT_FALSE(StereoSize(10, 10, SplitShift(8, 0)).empty());
}

TEST(StereoSize, ExtremeShiftsDoNotOverflow)
{
    const ResultSize size = StereoSize(INT_MAX, INT_MAX, SplitShift(INT_MIN, INT_MIN));
    EXPECT_TRUE(size.empty());
    EXPECT_LT(size.width, 0);
}

} // namespace
} // namespace orva
