/*
 * Fits curves that turn a stereo pixel into one colour for both eyes, by lowering a simulated
 * colour error plus penalties. FitFaithfulCurves starts from a linear projection's knots, lets
 * MinimiseLbfgs move them against FaithfulObjective and rounds the result to integer segments. On
 * each call the objective clears the gradient, and its five terms add their slopes to it and
 * return their values. Each term but the bends' takes one path: Sum gives linear light, clipping
 * gives what is shown, and the slopes by channel return to the knots through AddGradient. What
 * does not depend on the knots is worked out once, in the constructor.
 */
#include "tools/faithful/FaithfulFit.h"

#include "core/mix/projection/CurveProjection.h"
#include "core/mix/projection/SrgbCurve.h"
#include "simulation/Cielab.h"
#include "simulation/SrgbPixels.h"
#include "tools/faithful/Lbfgs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orva {
namespace {

// Byte levels in a segment: 256 / 16 gives the 16 segments and 17 knots used below. A smaller
// value alone would send Sum past a curve's last knot.
constexpr int Segment = 16;
// L-BFGS steps of the fit: the figures change by less than 0.05 ΔE beyond.
constexpr int FitSteps = 600;

// The weight multiplies the squared excess: a rivalry of 0.024 is 0.01 beyond the limit and costs
// 3000 × 0.0001 = 0.3.
constexpr double RivalryAllowed = 0.014, RivalryWeight = 3000;
constexpr double GhostAllowed = 0.02, GhostWeight = 300;
// Below this background the display's black stops any method from taking
// the leak of a bright square off fully: there a ghost may be as strong as
// the start projection's.
constexpr double DarkBackground = 0.15;
constexpr double RangeWeight = 1, SmoothnessWeight = 1;
// Greys given to both eyes, every 8th level: each eye's CIEDE2000 beyond
// this is penalised, so that black stays black, white white and greys grey.
constexpr double GreyAllowed = 1.5, GreyWeight = 1;
// Must divide 256, so that the loop in greyTerm ends on 256, which it takes as white.
constexpr int GreyStep = 8;
// The step of the differences that give the colour error's slopes, in linear light.
constexpr double Step = 1e-4;

// Seven backgrounds by five squares make 35 tests an eye, 70 in all. Only 0.1 lies below
// DarkBackground.
constexpr double GhostBackgrounds[] = {0.1, 0.15, 0.25, 0.35, 0.5, 0.65, 0.8};
constexpr std::uint8_t GhostSquares[] = {255, 230, 200, 170, 0};

// The knots of one curve lie side by side, curves ordered by output and then input, which bendTerm
// relies on. For example, output 1, input 2, knot 3 is at (6 + 2) × 17 + 3 = 139, and the last
// index is 17 × 17 + 16 = 305.
int indexOf(int out, int in, int knot)
{
    return (out * 6 + in) * KnotCurves::Knots + knot;
}

// Inputs 0 to 2 are the left view's channels and 3 to 5 the right's, the same order as the columns
// of the projection matrix.
std::uint8_t byteOf(const StereoPixel& pixel, int in)
{
    return in < 3 ? pixel.left[in] : pixel.right[in - 3];
}

double dot(const Vec3& a, const Vec3& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

LinearRgb clipped(LinearRgb sum)
{
    for (double& value : sum)
        value = std::clamp(value, 0.0, 1.0);
    return sum;
}

// ∂clipped/∂sum: 1 inside 0..1, 0 where clipped.
Vec3 passed(const LinearRgb& sum, const Vec3& derivative)
{
    Vec3 result{};
    for (int c = 0; c < 3; ++c)
        result[c] = sum[c] > 0 && sum[c] < 1 ? derivative[c] : 0;
    return result;
}

// The slope of error along each channel of shown, by a step up (down at 1).
template <typename Error> Vec3 slopes(const Error& error, const LinearRgb& shown, double at)
{
    Vec3 result{};
    for (int c = 0; c < 3; ++c) {
        LinearRgb moved = shown;
        moved[c] = shown[c] + Step <= 1 ? shown[c] + Step : shown[c] - Step;
        // Dividing by the signed move keeps the slope right for a step down too: from 1 the
        // channel moves to 0.9999 and the divisor is −0.0001. The caller passes in the error at
        // shown, so three more evaluations are enough.
        result[c] = (error(moved) - at) / (moved[c] - shown[c]);
    }
    return result;
}

LinearRgb linearOf(const std::array<std::uint8_t, 3>& rgb)
{
    return {LinearOfLevel(rgb[0]), LinearOfLevel(rgb[1]), LinearOfLevel(rgb[2])};
}

std::uint8_t levelOf(double linear)
{
    return static_cast<std::uint8_t>(std::lround(255 * LinearToSrgb(linear)));
}

} // namespace

std::vector<double> KnotCurves::OfProjection(const ProjectionMatrix& matrix)
{
    std::vector<double> knots(Size);
    // The last knot, 256 / 255, is capped at full light. Byte 255 therefore reads 15/16 of the way
    // from the value at 240 to the full weight, slightly less than the weight itself.
    for (int out = 0; out < 3; ++out)
        for (int in = 0; in < 6; ++in)
            for (int knot = 0; knot < Knots; ++knot)
                knots[indexOf(out, in, knot)] =
                    matrix[out][in] * SrgbToLinear(std::min(1.0, knot * Segment / 255.0));
    return knots;
}

LinearRgb KnotCurves::Sum(const std::vector<double>& knots, const StereoPixel& pixel)
{
    LinearRgb sum{};
    for (int in = 0; in < 6; ++in) {
        // Byte 40 falls in segment 2 with t = 8 / 16, so it takes half of knot 2 and half of knot
        // 3. Byte 255 gives segment 15, so knot + 1 is at most 16, the last knot.
        const int v = byteOf(pixel, in), knot = v / Segment;
        const double t = double(v % Segment) / Segment;
        for (int out = 0; out < 3; ++out)
            sum[out] +=
                knots[indexOf(out, in, knot)] * (1 - t) + knots[indexOf(out, in, knot + 1)] * t;
    }
    return sum;
}

// Sum is linear in the knots, so its derivative by a knot is just that knot's share, 1 − t or t,
// and the knots' values are not needed. The shares must stay the same as in Sum, or the gradient
// no longer fits the value. It adds without clearing, so that pixels and terms can pile up on the
// same knots.
void KnotCurves::AddGradient(const StereoPixel& pixel, const Vec3& perOutput,
                             std::vector<double>& gradient)
{
    for (int in = 0; in < 6; ++in) {
        const int v = byteOf(pixel, in), knot = v / Segment;
        const double t = double(v % Segment) / Segment;
        for (int out = 0; out < 3; ++out) {
            gradient[indexOf(out, in, knot)] += perOutput[out] * (1 - t);
            gradient[indexOf(out, in, knot + 1)] += perOutput[out] * t;
        }
    }
}

CurveProjectionSet KnotCurves::Rounded(const std::vector<double>& knots)
{
    const auto units = [](double linear) {
        const long value = std::lround(linear * CurveOne);
        // Tested while still a long, since the cast to 16 bits could otherwise change a value that
        // is too large without notice.
        if (std::abs(value) >= CurveProjection::ValueLimit)
            throw std::range_error("a faithful curve leaves the range the kernels hold");
        return static_cast<std::int16_t>(value);
    };
    CurveProjectionSet curves{};
    for (int out = 0; out < 3; ++out)
        for (int in = 0; in < 6; ++in) {
            SegmentCurve& curve = curves[out][in];
            for (int k = 0; k < 16; ++k) {
                const double start = knots[indexOf(out, in, k)];
                const double end = knots[indexOf(out, in, k + 1)];
                curve.start[k] = units(start);
                // The slope is per byte level: knots of 0.20 and 0.36 give 0.16 / 16 = 0.01 a
                // level before the change of units.
                curve.slope[k] = units((end - start) / Segment);
            }
            // Start and slope may each be within the limit and still add up beyond it further
            // along the segment, so the curve is also read at each of the 256 bytes.
            for (int v = 0; v < 256; ++v)
                if (std::abs(curve.At(v)) >= CurveProjection::ValueLimit)
                    throw std::range_error("a faithful curve leaves the range the kernels hold");
        }
    return curves;
}

FaithfulObjective::FaithfulObjective(const AnaglyphViewer& viewer,
                                     std::vector<StereoPixel> training,
                                     const ProjectionMatrix& start)
    : viewer_(viewer), training_(std::move(training))
{
    // The intended colours stay in step with training_: colourError finds both by the pixel's
    // index. They do not depend on the knots, so one pass serves the whole fit.
    for (const StereoPixel& pixel : training_) {
        leftIntended_.push_back(viewer_.Intended(linearOf(pixel.left)));
        rightIntended_.push_back(viewer_.Intended(linearOf(pixel.right)));
    }
    for (int c = 0; c < 3; ++c) {
        // Row 1 of the matrix gives Y, the luminance. Dividing by the Y of the eye's own white
        // makes the two eyes comparable although their filters pass different amounts of light.
        leftLuminance_[c] = viewer_.Data().left[1][c] / viewer_.WhiteSeen(Eye::Left)[1];
        rightLuminance_[c] = viewer_.Data().right[1][c] / viewer_.WhiteSeen(Eye::Right)[1];
    }
    // The start projection worked out directly in linear light, without knots, for the contrast it
    // leaves on dark backgrounds.
    const auto projected = [&start](const StereoPixel& pixel) {
        const LinearRgb left = linearOf(pixel.left), right = linearOf(pixel.right);
        LinearRgb sum{};
        for (int out = 0; out < 3; ++out)
            for (int in = 0; in < 3; ++in)
                sum[out] += start[out][in] * left[in] + start[out][3 + in] * right[in];
        return clipped(sum);
    };
    // The luminances above must be filled before this loop, because contrast reads them for the
    // dark backgrounds.
    for (const double background : GhostBackgrounds)
        for (const std::uint8_t square : GhostSquares)
            for (const Eye eye : {Eye::Left, Eye::Right}) {
                // The test uses the nearest byte level, as real pixels would: a background of 0.25
                // becomes level 137.
                const std::uint8_t level = levelOf(background);
                const std::array<std::uint8_t, 3> grey{level, level, level};
                const std::array<std::uint8_t, 3> other{square, square, square};
                GhostTest test{eye,
                               {grey, grey},
                               eye == Eye::Left ? StereoPixel{grey, other}
                                                : StereoPixel{other, grey},
                               GhostAllowed};
                // The allowance can only grow here: if the start projection leaves a contrast of
                // 0.05, that becomes the limit, while one of 0.01 keeps 0.02.
                if (background < DarkBackground)
                    test.allowed =
                        std::max(GhostAllowed, std::abs(contrast(test, projected(test.plain),
                                                                 projected(test.withSquare))));
                ghostTests_.push_back(test);
            }
}

double FaithfulObjective::contrast(const GhostTest& test, const LinearRgb& plain,
                                   const LinearRgb& square) const
{
    const Vec3& luminance = test.eye == Eye::Left ? leftLuminance_ : rightLuminance_;
    // Zero where the square leaves no trace in this eye, positive where it looks brighter than the
    // background: 0.22 against 0.20 gives 0.1.
    return dot(luminance, square) / dot(luminance, plain) - 1;
}

double FaithfulObjective::colourError(const LinearRgb& shown, std::size_t pixel) const
{
    const DisplayThroughGlasses& data = viewer_.Data();
    const Lab left = XyzToLab(Apply(data.left, shown), viewer_.WhiteSeen(Eye::Left));
    const Lab right = XyzToLab(Apply(data.right, shown), viewer_.WhiteSeen(Eye::Right));
    // The two eyes' differences are added, not averaged, so 2 for the left and 3 for the right
    // count as 5.
    return DeltaE2000(left, leftIntended_[pixel]) + DeltaE2000(right, rightIntended_[pixel]);
}

double FaithfulObjective::colourTerms(const std::vector<double>& knots,
                                      std::vector<double>& gradient) const
{
    // Each pixel's share keeps this term, and its balance with the penalties, independent of the
    // number of training pixels.
    const double share = 1.0 / training_.size();
    double value = 0;
    for (std::size_t p = 0; p < training_.size(); ++p) {
        const LinearRgb sum = KnotCurves::Sum(knots, training_[p]);
        const LinearRgb shown = clipped(sum);
        const double error = colourError(shown, p);
        value += share * error;
        // CIEDE2000 is differentiated numerically, in the three shown channels rather than in the
        // 306 knots. That costs three more calls of colourError for a pixel, and AddGradient
        // carries the result to the knots exactly.
        const Vec3 slope =
            slopes([&](const LinearRgb& moved) { return colourError(moved, p); }, shown, error);
        Vec3 derivative{};
        for (int c = 0; c < 3; ++c) {
            if (sum[c] > 0 && sum[c] < 1) {
                derivative[c] = share * slope[c];
            } else {
                const double beyond = sum[c] < 0 ? sum[c] : sum[c] - 1;
                value += share * RangeWeight * beyond * beyond;
                derivative[c] = share * 2 * RangeWeight * beyond;
            }
        }
        KnotCurves::AddGradient(training_[p], derivative, gradient);
    }
    return value;
}

double FaithfulObjective::rivalryTerm(const std::vector<double>& knots,
                                      std::vector<double>& gradient) const
{
    // |left − right| smoothed near 0 so that its derivative is defined.
    constexpr double Smoothing = 1e-3;
    // Rivalry is a ratio of two sums over all views, so no view's slope is known until both totals
    // are. The first loop therefore stores each view's slopes, and the second one weighs and adds
    // them.
    double differences = 0, luminances = 0;
    std::vector<Vec3> differenceSlopes, luminanceSlopes;
    std::vector<StereoPixel> both;
    for (const StereoPixel& pixel : training_)
        for (const auto& view : {pixel.left, pixel.right}) {
            const StereoPixel twice{view, view};
            const LinearRgb sum = KnotCurves::Sum(knots, twice);
            const LinearRgb shown = clipped(sum);
            const double left = dot(leftLuminance_, shown), right = dot(rightLuminance_, shown);
            // Equal luminances give 0.001 here rather than 0, so the division below is defined and
            // the slope is 0.
            const double smoothed = std::hypot(left - right, Smoothing);
            differences += smoothed;
            luminances += (left + right) / 2;
            Vec3 difference{}, luminance{};
            for (int c = 0; c < 3; ++c) {
                difference[c] =
                    (left - right) / smoothed * (leftLuminance_[c] - rightLuminance_[c]);
                luminance[c] = (leftLuminance_[c] + rightLuminance_[c]) / 2;
            }
            differenceSlopes.push_back(passed(sum, difference));
            luminanceSlopes.push_back(passed(sum, luminance));
            both.push_back(twice);
        }
    const double rivalry = differences / luminances;
    // Within the allowance the term is flat, so it can leave before touching the gradient.
    if (rivalry <= RivalryAllowed)
        return 0;
    const double excess = rivalry - RivalryAllowed;
    const double factor = 2 * RivalryWeight * excess / luminances;
    for (std::size_t k = 0; k < both.size(); ++k) {
        Vec3 slope{};
        // The quotient rule: the slope of differences / luminances is (difference slope − rivalry
        // × luminance slope) / luminances. The last division and the slope of the squared excess
        // are already in factor.
        for (int c = 0; c < 3; ++c)
            slope[c] = factor * (differenceSlopes[k][c] - rivalry * luminanceSlopes[k][c]);
        KnotCurves::AddGradient(both[k], slope, gradient);
    }
    return RivalryWeight * excess * excess;
}

double FaithfulObjective::ghostTerms(const std::vector<double>& knots,
                                     std::vector<double>& gradient) const
{
    const double weight = GhostWeight / ghostTests_.size();
    double value = 0;
    for (const GhostTest& test : ghostTests_) {
        const LinearRgb plainSum = KnotCurves::Sum(knots, test.plain);
        const LinearRgb squareSum = KnotCurves::Sum(knots, test.withSquare);
        const LinearRgb plain = clipped(plainSum), square = clipped(squareSum);
        const double seen = contrast(test, plain, square);
        // The excess keeps its sign so that the slopes point back towards the allowed band: with
        // 0.02 allowed, 0.05 gives 0.03 and −0.05 gives −0.03.
        const double excess = seen > test.allowed    ? seen - test.allowed
                              : seen < -test.allowed ? seen + test.allowed
                                                     : 0;
        if (excess == 0)
            continue;
        value += weight * excess * excess;
        // contrast = inside / around − 1, each the eye's luminance of a pixel.
        const Vec3& luminance = test.eye == Eye::Left ? leftLuminance_ : rightLuminance_;
        const double around = dot(luminance, plain), inside = dot(luminance, square);
        Vec3 insideSlope{}, aroundSlope{};
        for (int c = 0; c < 3; ++c) {
            // Raising inside raises the contrast by 1 / around, and raising around lowers it by
            // inside / around². Both pixels move with the knots, so both slopes are needed below.
            insideSlope[c] = weight * 2 * excess * luminance[c] / around;
            aroundSlope[c] = -weight * 2 * excess * inside * luminance[c] / (around * around);
        }
        KnotCurves::AddGradient(test.withSquare, passed(squareSum, insideSlope), gradient);
        KnotCurves::AddGradient(test.plain, passed(plainSum, aroundSlope), gradient);
    }
    return value;
}

double FaithfulObjective::greyTerm(const std::vector<double>& knots,
                                   std::vector<double>& gradient) const
{
    const DisplayThroughGlasses& data = viewer_.Data();
    // 256 / 8 + 1 = 33 levels share the weight.
    const double weight = GreyWeight / (256 / GreyStep + 1);
    double value = 0;
    for (int level = 0; level <= 256; level += GreyStep) {
        // The last level, 256, becomes 255, so both black and white are among the greys tested.
        const auto byte = static_cast<std::uint8_t>(std::min(level, 255));
        const std::array<std::uint8_t, 3> grey{byte, byte, byte};
        const StereoPixel twice{grey, grey};
        const Lab intended = viewer_.Intended(linearOf(grey));
        // Each eye's CIEDE2000 beyond GreyAllowed, squared.
        const auto excess = [&](const LinearRgb& shown) {
            double sum = 0;
            for (const Eye eye : {Eye::Left, Eye::Right}) {
                const Lab seen = XyzToLab(Apply(eye == Eye::Left ? data.left : data.right, shown),
                                          viewer_.WhiteSeen(eye));
                // Each eye is squared by itself, so a good eye cannot make up for a bad one:
                // differences of 2.5 and 1 give 1² + 0 = 1.
                const double beyond = std::max(0.0, DeltaE2000(seen, intended) - GreyAllowed);
                sum += beyond * beyond;
            }
            return sum;
        };
        const LinearRgb sum = KnotCurves::Sum(knots, twice);
        const LinearRgb shown = clipped(sum);
        const double at = excess(shown);
        value += weight * at;
        const Vec3 slope = slopes(excess, shown, at);
        Vec3 derivative{};
        for (int c = 0; c < 3; ++c) {
            if (sum[c] > 0 && sum[c] < 1) {
                derivative[c] = weight * slope[c];
            } else if (sum[c] <= 0 && byte > 0) {
                // A grey clipped where it should not be: pushed back into 0..1.
                value += weight * -sum[c];
                // A constant slope, unlike that of a square, still pushes when the sum is exactly
                // 0. Descent goes against the slope, so −weight raises the sum. Black itself is
                // left out, since a sum at or below 0 shows it as black.
                derivative[c] = -weight;
            } else if (sum[c] >= 1 && byte < 255) {
                value += weight * (sum[c] - 1);
                // The mirror case lowers the sum of a grey that has reached full light. White is
                // left out, since clipping shows it correctly.
                derivative[c] = weight;
            }
        }
        KnotCurves::AddGradient(twice, derivative, gradient);
    }
    return value;
}

double FaithfulObjective::bendTerm(const std::vector<double>& knots, std::vector<double>& gradient)
{
    double value = 0;
    for (int curve = 0; curve < 18; ++curve)
        for (int knot = 1; knot + 1 < KnotCurves::Knots; ++knot) {
            const int at = curve * KnotCurves::Knots + knot;
            // Zero where three knots lie on a line, so straight curves cost nothing. Knots of 0.1,
            // 0.2 and 0.4 bend by 0.1, cost 0.01 and get slopes of 0.2, −0.4 and 0.2 from first to
            // last.
            const double bend = knots[at + 1] - 2 * knots[at] + knots[at - 1];
            value += SmoothnessWeight * bend * bend;
            gradient[at + 1] += 2 * SmoothnessWeight * bend;
            gradient[at] -= 4 * SmoothnessWeight * bend;
            gradient[at - 1] += 2 * SmoothnessWeight * bend;
        }
    return value;
}

double FaithfulObjective::operator()(const std::vector<double>& knots,
                                     std::vector<double>& gradient) const
{
    // The terms only add to the gradient, so what the last call left must go first. The fill keeps
    // the vector's length, so the caller has to size it like knots.
    std::fill(gradient.begin(), gradient.end(), 0.0);
    return colourTerms(knots, gradient) + rivalryTerm(knots, gradient) +
           ghostTerms(knots, gradient) + greyTerm(knots, gradient) + bendTerm(knots, gradient);
}

CurveProjectionSet FitFaithfulCurves(const DisplayThroughGlasses& data,
                                     const ProjectionMatrix& start,
                                     const std::vector<StereoPixel>& training)
{
    const AnaglyphViewer viewer(data);
    // The objective keeps a reference to viewer, which must therefore be declared first and
    // outlive it.
    const FaithfulObjective objective(viewer, training, start);
    std::vector<double> knots = KnotCurves::OfProjection(start);
    // std::cref keeps std::function from copying the objective with all its training pixels. The
    // knots are changed in place.
    MinimiseLbfgs(std::cref(objective), knots, FitSteps);
    return KnotCurves::Rounded(knots);
}

} // namespace orva
