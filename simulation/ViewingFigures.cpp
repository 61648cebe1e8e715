#include "simulation/ViewingFigures.h"

#include "core/mix/projection/SrgbCurve.h"
#include "simulation/SrgbPixels.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>

namespace orva {
namespace {

void requireOneSize(std::initializer_list<const TBitmap24*> pictures)
{
    for (const TBitmap24* picture : pictures)
        if (picture->Width() != (*pictures.begin())->Width() ||
            picture->Height() != (*pictures.begin())->Height() || picture->Empty())
            throw std::invalid_argument("the pictures compared are not all of one size");
}

} // namespace

ColourErrors MeanColourErrors(const AnaglyphViewer& viewer, const TBitmap24& left,
                              const TBitmap24& right, const TBitmap24& anaglyph)
{
    requireOneSize({&left, &right, &anaglyph});
    ColourErrors sums;
    for (int y = 0; y < anaglyph.Height(); ++y)
        for (int x = 0; x < anaglyph.Width(); ++x) {
            const LinearRgb shown = LinearOfPixel(anaglyph.Row(y) + 3 * x);
            const Lab leftView = viewer.Intended(LinearOfPixel(left.Row(y) + 3 * x));
            const Lab rightView = viewer.Intended(LinearOfPixel(right.Row(y) + 3 * x));
            const EyeView leftSees = viewer.Seen(Eye::Left, shown);
            const EyeView rightSees = viewer.Seen(Eye::Right, shown);
            sums.adapted.left += DeltaE2000(leftSees.adapted, leftView);
            sums.adapted.right += DeltaE2000(rightSees.adapted, rightView);
            sums.absolute.left += DeltaE2000(leftSees.absolute, leftView);
            sums.absolute.right += DeltaE2000(rightSees.absolute, rightView);
        }
    const double pixels = static_cast<double>(anaglyph.Width()) * anaglyph.Height();
    for (PerEye* each : {&sums.adapted, &sums.absolute}) {
        each->left /= pixels;
        each->right /= pixels;
    }
    return sums;
}

double Rivalry(const AnaglyphViewer& viewer, const TBitmap24& fromLeftTwice,
               const TBitmap24& fromRightTwice)
{
    requireOneSize({&fromLeftTwice, &fromRightTwice});
    double difference = 0, luminance = 0;
    for (const TBitmap24* picture : {&fromLeftTwice, &fromRightTwice})
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) {
                const LinearRgb shown = LinearOfPixel(picture->Row(y) + 3 * x);
                const double left = viewer.RelativeLuminance(Eye::Left, shown);
                const double right = viewer.RelativeLuminance(Eye::Right, shown);
                difference += std::abs(left - right);
                luminance += (left + right) / 2;
            }
    return difference / luminance;
}

PerEye MeanLuminance(const AnaglyphViewer& viewer, const TBitmap24& anaglyph)
{
    PerEye sum;
    for (int y = 0; y < anaglyph.Height(); ++y)
        for (int x = 0; x < anaglyph.Width(); ++x) {
            const LinearRgb shown = LinearOfPixel(anaglyph.Row(y) + 3 * x);
            sum.left += viewer.RelativeLuminance(Eye::Left, shown);
            sum.right += viewer.RelativeLuminance(Eye::Right, shown);
        }
    const double pixels = static_cast<double>(anaglyph.Width()) * anaglyph.Height();
    return {sum.left / pixels, sum.right / pixels};
}

TBitmap24 SeenByEye(const AnaglyphViewer& viewer, Eye eye, const TBitmap24& anaglyph)
{
    TBitmap24 seen(anaglyph.Width(), anaglyph.Height());
    for (int y = 0; y < anaglyph.Height(); ++y)
        for (int x = 0; x < anaglyph.Width(); ++x) {
            const double luminance = std::clamp(
                viewer.RelativeLuminance(eye, LinearOfPixel(anaglyph.Row(y) + 3 * x)), 0.0, 1.0);
            const auto level =
                static_cast<std::uint8_t>(std::lround(255 * LinearToSrgb(luminance)));
            std::fill_n(seen.Row(y) + 3 * x, 3, level);
        }
    return seen;
}

} // namespace orva
