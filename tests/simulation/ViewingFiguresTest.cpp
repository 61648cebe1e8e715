// The figures measured on pictures, on cases worked by hand from the
// published LCD measurements.
#include "simulation/ViewingFigures.h"
#include "simulation/GhostTest.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace orva {
namespace {

using testing_support::Bgr;
using testing_support::FilledPicture;
using testing_support::SetPixel;

TBitmap24 uniform(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return FilledPicture(width, height, Bgr{blue, green, red});
}

double srgbLevel(int level)
{
    return std::pow((level / 255.0 + 0.055) / 1.055, 2.4);
}

TEST(GhostTest, ThePairIsGreyWithAWhiteSquareInTheMiddleThirdOfOneView)
{
    const GhostTestPair half = MakeGhostTestPair(0.5);
    EXPECT_EQ(half.plain, uniform(96, 96, 188, 188, 188)); // 0.5 linear, stored
    EXPECT_EQ(half.withSquare.Row(31)[3 * 31], 188);
    EXPECT_EQ(half.withSquare.Row(32)[3 * 32], 255);
    EXPECT_EQ(half.withSquare.Row(63)[3 * 63 + 2], 255);
    EXPECT_EQ(half.withSquare.Row(64)[3 * 63], 188);
    EXPECT_EQ(MakeGhostTestPair(0.1).plain.Row(0)[0], 89);
}

TEST(GhostTest, ContrastOfAColourAnaglyphsGhostWorkedByHand)
{
    // A colour-mode anaglyph of the pair: the square's white comes through
    // the other eye's channels. On grey g the left eye sees Y ∝ 0.1012 g,
    // and 0.0876 g + 0.0136 in the square: contrast 0.0136 (1 − g) / 0.1012 g.
    const AnaglyphViewer viewer(MeasuredRedCyanLcd());
    const GhostTestPair pair = MakeGhostTestPair(0.5);
    const double g = srgbLevel(188);
    TBitmap24 intoLeft = pair.plain, intoRight = pair.plain;
    for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 64; ++x) {
            SetPixel(intoLeft, x, y, {255, 255, 188});
            SetPixel(intoRight, x, y, {188, 188, 255});
        }
    EXPECT_NEAR(GhostContrast(viewer, Eye::Left, intoLeft), 0.0136 * (1 - g) / (0.1012 * g), 1e-12);
    EXPECT_NEAR(GhostContrast(viewer, Eye::Right, intoRight), 0.0176 * (1 - g) / (0.4041 * g),
                1e-12);

    // A darker square is a negative (inverted) ghost.
    TBitmap24 darker = pair.plain;
    for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 64; ++x)
            SetPixel(darker, x, y, {188, 188, 0});
    EXPECT_NEAR(GhostContrast(viewer, Eye::Left, darker), -0.0876 * g / (0.1012 * g), 1e-12);
    EXPECT_THROW(GhostContrast(viewer, Eye::Left, uniform(95, 96, 0, 0, 0)), std::invalid_argument);
}

TEST(ViewingFigures, MeanLuminanceWorkedByHand)
{
    // Half the picture red (255, 0, 0), half black: the left eye sees
    // 0.0876 / 0.1012 of its white on half, the right eye 0.0176 / 0.4041.
    const AnaglyphViewer viewer(MeasuredRedCyanLcd());
    TBitmap24 half = uniform(4, 2, 0, 0, 0);
    for (int x = 0; x < 4; ++x)
        SetPixel(half, x, 0, {0, 0, 255});
    const PerEye mean = MeanLuminance(viewer, half);
    EXPECT_NEAR(mean.left, 0.0876 / 0.1012 / 2, 1e-12);
    EXPECT_NEAR(mean.right, 0.0176 / 0.4041 / 2, 1e-12);
}

TEST(ViewingFigures, RivalryOfUniformPicturesWorkedByHand)
{
    // Red (255, 0, 0): the left eye sees 0.0876 / 0.1012 of its white, the
    // right eye 0.0176 / 0.4041; grey, the same share each.
    const AnaglyphViewer viewer(MeasuredRedCyanLcd());
    const double left = 0.0876 / 0.1012, right = 0.0176 / 0.4041;
    const TBitmap24 red = uniform(5, 3, 255, 0, 0), grey = uniform(5, 3, 128, 128, 128);
    EXPECT_NEAR(Rivalry(viewer, red, red), (left - right) / ((left + right) / 2), 1e-12);
    EXPECT_NEAR(Rivalry(viewer, grey, grey), 0, 1e-12);
    const double g = srgbLevel(128);
    EXPECT_NEAR(Rivalry(viewer, red, grey), (left - right) / ((left + right) / 2 + g), 1e-12);
    EXPECT_THROW(Rivalry(viewer, red, uniform(5, 4, 0, 0, 0)), std::invalid_argument);
}

TEST(ViewingFigures, ColourErrorsPerEyeAgainstEachView)
{
    const AnaglyphViewer viewer(MeasuredRedCyanLcd());
    const TBitmap24 white = uniform(4, 2, 255, 255, 255), black = uniform(4, 2, 0, 0, 0);
    // White seen as white by eyes adapted to their filters; against the
    // display's white the left eye's is far darker (L* 38 against 100).
    const ColourErrors whiteErrors = MeanColourErrors(viewer, white, white, white);
    EXPECT_NEAR(whiteErrors.adapted.left, 0, 1e-9);
    EXPECT_NEAR(whiteErrors.adapted.right, 0, 1e-9);
    EXPECT_GT(whiteErrors.absolute.left, 40);
    EXPECT_GT(whiteErrors.absolute.left, whiteErrors.absolute.right);
    // Black shown where each view is white: L* 0 against 100 (S_L = 1 at
    // mean L* 50), in each eye and either way of judging.
    const ColourErrors blackErrors = MeanColourErrors(viewer, white, white, black);
    EXPECT_NEAR(blackErrors.adapted.left, 100, 1e-9);
    EXPECT_NEAR(blackErrors.absolute.right, 100, 1e-9);
    // Only the left view differs: only the left eye's error changes.
    const ColourErrors leftBlack = MeanColourErrors(viewer, black, white, white);
    EXPECT_NEAR(leftBlack.adapted.left, 100, 1e-9);
    EXPECT_NEAR(leftBlack.adapted.right, 0, 1e-9);
    EXPECT_THROW(MeanColourErrors(viewer, white, white, uniform(4, 3, 0, 0, 0)),
                 std::invalid_argument);
}

} // namespace
} // namespace orva
