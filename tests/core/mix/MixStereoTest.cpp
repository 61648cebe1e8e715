#include "core/mix/MixStereo.h"
#include "core/mix/MixPictures.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace orva {
namespace {

using namespace testing_support;

TEST(MixStereo, SetUpRunsInOrder)
{
    RecordingHost host;
    host.depth = 2;
    host.upDown = -3;
    TBitmap24 left = CoordinatePicture(20, 12, 1), right = CoordinatePicture(20, 12, 2), result;
    MixStereo(left, right, result, host);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"gamma", "depth", "updown", "sized 18x8"}));
    EXPECT_EQ(result.Width(), 18);
    EXPECT_EQ(result.Height(), 8);
}

TEST(MixStereo, ColourWithNoShiftTakesRedLeftGreenBlueRight)
{
    RecordingHost host;
    TBitmap24 left = CoordinatePicture(7, 5, 200), right = CoordinatePicture(9, 6, 50), result;
    MixStereo(left, right, result, host);
    ASSERT_EQ(result.Width(), 7);
    ASSERT_EQ(result.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(PixelAt(result, x, y),
                      (Bgr{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200}));
}

TEST(MixStereo, SamplesAtTheSplitOffsets)
{
    // D = 3: LeftX −1, RightX 0, MarginX 1. U = 3: LeftY −1, RightY −2, MarginY 2.
    RecordingHost host;
    host.depth = 3;
    host.upDown = 3;
    TBitmap24 left = CoordinatePicture(10, 10, 0), right = CoordinatePicture(10, 10, 0), result;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            left.Row(y)[3 * x + 2] = static_cast<std::uint8_t>(10 * y + x);
    MixStereo(left, right, result, host);
    ASSERT_EQ(result.Width(), 8);
    ASSERT_EQ(result.Height(), 6);
    for (int y = 2; y < 8; ++y)
        for (int x = 1; x < 9; ++x) {
            const Bgr out = PixelAt(result, x - 1, y - 2);
            EXPECT_EQ(out.r, 10 * (y + 1) + (x + 1)) << x << "," << y; // left at (x+1, y+1)
            EXPECT_EQ(out.b, x);                                       // right at (x, y−2)
            EXPECT_EQ(out.g, y - 2);
        }
}

struct ModeCase {
    TMixMode mode;
    Bgr expected;
};

class WorkedPixel : public testing::TestWithParam<ModeCase> {};

TEST_P(WorkedPixel, MatchesTheWorkedValues)
{
    RecordingHost host;
    host.gamma = 6;
    host.offsets = {10, -5, 20};
    host.mode = GetParam().mode;
    TBitmap24 left = FilledPicture(3, 2, {40, 120, 200});
    TBitmap24 right = FilledPicture(3, 2, {90, 60, 30});
    TBitmap24 result;
    MixStereo(left, right, result, host);
    EXPECT_EQ(PixelAt(result, 2, 1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, WorkedPixel,
                         testing::Values(ModeCase{TMixMode::mmColour, {65, 60, 185}},
                                         ModeCase{TMixMode::mmMono, {56, 56, 114}},
                                         ModeCase{TMixMode::mmHalfColour, {65, 60, 136}}));

TEST(MixStereo, MonoOfEqualGreysIsThatGrey)
{
    RecordingHost host;
    host.mode = TMixMode::mmMono;
    for (int grey : {0, 1, 127, 254, 255}) {
        const auto g = static_cast<std::uint8_t>(grey);
        TBitmap24 picture = FilledPicture(2, 2, {g, g, g}), result;
        MixStereo(picture, picture, result, host);
        EXPECT_EQ(PixelAt(result, 1, 1), (Bgr{g, g, g}));
    }
}

TEST(MixStereo, HalfColourOfBlackIsRaisedByThirtyTwo)
{
    RecordingHost host;
    host.mode = TMixMode::mmHalfColour;
    host.offsets = {-128, 0, 0}; // 96 + 384 = 480, a third is 160
    TBitmap24 black = FilledPicture(1, 1, {0, 0, 0}), result;
    MixStereo(black, black, result, host);
    EXPECT_EQ(PixelAt(result, 0, 0).r, 160);
    host.offsets = {0, 0, 0};
    MixStereo(black, black, result, host);
    EXPECT_EQ(PixelAt(result, 0, 0).r, 32);
}

TEST_P(WorkedPixel, OffsetsBeyondTheirRangeActAsTheExtremes)
{
    RecordingHost host;
    host.mode = GetParam().mode;
    TBitmap24 left = FilledPicture(1, 1, {40, 120, 200}), right = left, result;
    host.offsets = {INT_MIN, INT_MAX, INT_MIN};
    MixStereo(left, right, result, host);
    const Bgr low = PixelAt(result, 0, 0);
    host.offsets = {INT_MAX, INT_MIN, INT_MAX};
    MixStereo(left, right, result, host);
    const Bgr high = PixelAt(result, 0, 0);
    if (GetParam().mode == TMixMode::mmMono) {
        EXPECT_EQ(low, high) << "mono ignores the offsets";
    } else {
        EXPECT_EQ(low, (Bgr{255, 0, 255}));
        EXPECT_EQ(high, (Bgr{0, 255, 0}));
    }
}

TEST(MixStereo, OptimisedRedOffsetBeyondItsRangeActsAsTheExtremes)
{
    RecordingHost host;
    host.mode = TMixMode::mmOptimised;
    TBitmap24 left = FilledPicture(1, 1, {40, 120, 200}), right = left, result;
    host.offsets = {INT_MIN, 0, 0};
    MixStereo(left, right, result, host);
    EXPECT_EQ(PixelAt(result, 0, 0).r, 255);
    host.offsets = {INT_MAX, 0, 0};
    MixStereo(left, right, result, host);
    EXPECT_EQ(PixelAt(result, 0, 0).r, 0);
}

TEST(MixStereo, RowTailRefreshesGaugesAndRunsEvents)
{
    RecordingHost host;
    host.upDown = 4; // MarginY 2: rows 2..52 of 55
    TBitmap24 left = CoordinatePicture(3, 55, 0), right = left, result;
    MixStereo(left, right, result, host);
    EXPECT_EQ(host.eventRuns, 51);
    // RefreshStep 2: rows 2, 4, .., 52 and once at the end. Each refresh
    // names the result rows mixed since the one before, from the first on.
    EXPECT_EQ(host.refreshes, 26 + 1);
    EXPECT_EQ(host.refreshedRows.front(), std::make_pair(0, 1));
    EXPECT_EQ(host.refreshedRows[1], std::make_pair(1, 3));
    EXPECT_EQ(host.refreshedRows[25], std::make_pair(49, 51));
    EXPECT_EQ(host.refreshedRows.back(), std::make_pair(51, 51));
    EXPECT_EQ(host.gaugeValues, (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST(MixStereo, SmallPicturesRefreshEveryRow)
{
    RecordingHost host;
    TBitmap24 left = CoordinatePicture(3, 24, 0), right = left, result;
    MixStereo(left, right, result, host);
    EXPECT_EQ(host.refreshes, 24 + 1);
    EXPECT_EQ(host.gaugeValues, (std::vector<int>{0, 10, 20}));
}

TEST(MixStereo, StopEndsAtTheNextRowWithoutFinalRefresh)
{
    RecordingHost host;
    TBitmap24 left = FilledPicture(4, 30, {0, 0, 200}), right = left;
    TBitmap24 result = FilledPicture(4, 30, {1, 1, 1});
    host.onEvents = [&](int run) {
        if (run == 4)
            host.stop = true;
    };
    MixStereo(left, right, result, host);
    EXPECT_EQ(host.eventRuns, 5);
    EXPECT_EQ(host.refreshes, 5); // RefreshStep 1, rows 0..4, no final refresh
    EXPECT_EQ(PixelAt(result, 3, 4).r, 200);
    EXPECT_EQ(PixelAt(result, 0, 5), (Bgr{1, 1, 1})) << "rows below the stop keep what they held";
}

TEST(MixStereo, StopDuringTheLastRowDoesNotCutAnything)
{
    RecordingHost host;
    TBitmap24 left = FilledPicture(2, 3, {0, 0, 9}), right = left, result;
    host.onEvents = [&](int run) {
        if (run == 2)
            host.stop = true;
    };
    MixStereo(left, right, result, host);
    EXPECT_EQ(host.refreshes, 3 + 1);
}

TEST(MixStereo, OffsetChangedBetweenRowsAppliesFromTheNextRow)
{
    RecordingHost host;
    host.offsets = {50, 0, 0};
    TBitmap24 left = FilledPicture(2, 4, {0, 0, 100}), right = left, result;
    host.onEvents = [&](int run) {
        if (run == 1)
            host.offsets.red = 0; // a reset button pressed during the second row's events
    };
    MixStereo(left, right, result, host);
    EXPECT_EQ(PixelAt(result, 1, 0).r, 50);
    EXPECT_EQ(PixelAt(result, 1, 1).r, 50);
    EXPECT_EQ(PixelAt(result, 1, 2).r, 100);
    EXPECT_EQ(PixelAt(result, 1, 3).r, 100);
}

// The window's host has no glasses nor matrix to give: the whole-picture
// mix must refuse them rather than mix red/cyan in their place.
TEST(MixPictures, RefusesWhatOnlyTheStreamedMixMixes)
{
    const TBitmap24 view = CoordinatePicture(4, 4, 0);
    TBitmap24 result;
    EXPECT_THROW(MixPictures(view, view, {.glasses = Glasses::AmberBlue}, result),
                 std::invalid_argument);
    EXPECT_THROW(MixPictures(view, view, {.projection = GivenProjection{}}, result),
                 std::invalid_argument);
    EXPECT_NO_THROW(MixPictures(view, view, {.mode = TMixMode::mmDubois}, result));
}

TEST(MixStereo, EmptyResultLeavesThePictureAndTellsTheHost)
{
    RecordingHost host;
    host.depth = 10;
    TBitmap24 left = CoordinatePicture(10, 10, 0), right = left;
    TBitmap24 result = FilledPicture(3, 3, {5, 5, 5});
    const TBitmap24 before = result;
    const ResultSize size = MixStereo(left, right, result, host);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 10);
    EXPECT_EQ(result, before);
    EXPECT_EQ(host.calls.back(), "updown") << "the result is not sized";
    EXPECT_EQ(host.eventRuns, 0);
}

TEST(MixStereo, PicturesOfDifferentHeightsMixTheRowsBothHold)
{
    RecordingHost host;
    TBitmap24 left = FilledPicture(4, 6, {0, 0, 77}), right = FilledPicture(4, 3, {0, 0, 77});
    TBitmap24 result;
    MixStereo(left, right, result, host);
    ASSERT_EQ(result.Height(), 3);
    EXPECT_EQ(host.eventRuns, 3);
    EXPECT_EQ(host.refreshes, 3 + 1);
    EXPECT_EQ(PixelAt(result, 3, 2).r, 77);
}

} // namespace
} // namespace orva
