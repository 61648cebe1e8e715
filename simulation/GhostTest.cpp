#include "simulation/GhostTest.h"

#include "core/mix/projection/SrgbCurve.h"
#include "simulation/SrgbPixels.h"

#include <cmath>
#include <stdexcept>

namespace orva {
namespace {

// The square fills the middle third; Margin pixels either side of its
// edges are left out of both means.
constexpr int Third = 32, Size = 3 * Third, Margin = 4;

bool insideSquare(int x, int y, int inset)
{
    return x >= Third + inset && x < 2 * Third - inset && y >= Third + inset &&
           y < 2 * Third - inset;
}

TBitmap24 greyPicture(std::uint8_t level, bool square)
{
    TBitmap24 picture(Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            for (int c = 0; c < 3; ++c)
                picture.Row(y)[3 * x + c] = square && insideSquare(x, y, 0) ? 255 : level;
    return picture;
}

} // namespace

GhostTestPair MakeGhostTestPair(double backgroundLinear)
{
    const auto level = static_cast<std::uint8_t>(std::lround(255 * LinearToSrgb(backgroundLinear)));
    return {greyPicture(level, false), greyPicture(level, true)};
}

double GhostContrast(const AnaglyphViewer& viewer, Eye eye, const TBitmap24& anaglyph)
{
    if (anaglyph.Width() != Size || anaglyph.Height() != Size)
        throw std::invalid_argument("the ghost test's anaglyph is " +
                                    std::to_string(anaglyph.Width()) + " × " +
                                    std::to_string(anaglyph.Height()) + ", not " +
                                    std::to_string(Size) + " × " + std::to_string(Size));
    double square = 0, background = 0;
    int squarePixels = 0, backgroundPixels = 0;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const double luminance =
                viewer.RelativeLuminance(eye, LinearOfPixel(anaglyph.Row(y) + 3 * x));
            if (insideSquare(x, y, Margin)) {
                square += luminance;
                ++squarePixels;
            } else if (!insideSquare(x, y, -Margin)) {
                background += luminance;
                ++backgroundPixels;
            }
        }
    const double backgroundMean = background / backgroundPixels;
    return (square / squarePixels - backgroundMean) / backgroundMean;
}

} // namespace orva
