#pragma once

#include "core/mix/projection/ProjectionMatrix.h"
#include "core/mix/projection/SegmentCurves.h"
#include "simulation/AnaglyphViewer.h"
#include "tools/faithful/StereoSamples.h"

#include <vector>

namespace orva {

// The faithful method's curves while they are fitted: each of the 18 curves
// (output red, green, blue by the six inputs, as in CurveProjectionSet) as
// its values at the 17 knots 0, 16, ..., 256 of the byte, in linear light,
// read between knots along straight lines; the last knot lies beyond the
// byte's range and sets the slope of the last segment.
class KnotCurves {
public:
    static constexpr int Knots = 17;
    static constexpr int Size = 3 * 6 * Knots;

    // The curves of a linear projection, each weight times the linear light
    // of the byte at each knot (1 beyond 255).
    static std::vector<double> OfProjection(const ProjectionMatrix& matrix);

    // Each output channel's linear light for a stereo pixel, before clipping.
    static LinearRgb Sum(const std::vector<double>& knots, const StereoPixel& pixel);

    // Adds perOutput[c] × ∂Sum[c]/∂knot to gradient for every knot.
    static void AddGradient(const StereoPixel& pixel, const Vec3& perOutput,
                            std::vector<double>& gradient);

    // The curves in the kernels' units, each start and slope rounded.
    // Throws std::range_error for a value the kernels cannot hold.
    static CurveProjectionSet Rounded(const std::vector<double>& knots);
};

// What the curves are fitted to minimise, for one display and pair of
// glasses: over the training pixels, the mean of both eyes' CIEDE2000
// (adapted to their filters, as the simulation judges it) between what each
// eye sees of the clipped sums and its own view; plus penalties that keep
// what the published projections are for:
// - rivalry: a view given to both eyes, each eye's luminance relative to its
//   filter's white, |left − right| summed over the training views of both
//   eyes over their mean luminance, beyond 1.4 %;
// - ghosts: a grey background (10 % to 80 % of full light) in both views,
//   one view with a grey or black square, the contrast of the square in the
//   other eye's luminance beyond ±2 %, on 35 such tests an eye; squares of
//   many levels, so that the curves cancel the leak of every level rather
//   than of white alone. On the darkest background, where the display's
//   black keeps any method from cancelling the leak of a bright square, the
//   contrast may reach the start projection's;
// - greys: a grey given to both eyes, every 8th level from black to white,
//   each eye's CIEDE2000 beyond 1.5, so that greys stay grey;
// - sums beyond 0..1, which clipping would hide from the other terms;
// - bends: the squared second differences of each curve's knots, which keep
//   the curves smooth where few training pixels fall.
class FaithfulObjective {
public:
    FaithfulObjective(const AnaglyphViewer& viewer, std::vector<StereoPixel> training,
                      const ProjectionMatrix& start);

    double operator()(const std::vector<double>& knots, std::vector<double>& gradient) const;

private:
    double colourError(const LinearRgb& shown, std::size_t pixel) const;
    double colourTerms(const std::vector<double>& knots, std::vector<double>& gradient) const;
    double rivalryTerm(const std::vector<double>& knots, std::vector<double>& gradient) const;
    double ghostTerms(const std::vector<double>& knots, std::vector<double>& gradient) const;
    double greyTerm(const std::vector<double>& knots, std::vector<double>& gradient) const;
    static double bendTerm(const std::vector<double>& knots, std::vector<double>& gradient);

    // One eye's ghost test: its own view grey in both pixels, the other view
    // grey in plain and the square's level in withSquare.
    struct GhostTest {
        Eye eye;
        StereoPixel plain, withSquare;
        double allowed;
    };
    double contrast(const GhostTest& test, const LinearRgb& plain, const LinearRgb& square) const;

    const AnaglyphViewer& viewer_;
    std::vector<StereoPixel> training_;
    std::vector<Lab> leftIntended_, rightIntended_;
    // Each eye's luminance per unit of each output channel, relative to its
    // filter's white.
    Vec3 leftLuminance_{}, rightLuminance_{};
    std::vector<GhostTest> ghostTests_;
};

// The faithful curves for the data, fitted from the given projection's
// curves by MinimiseLbfgs.
CurveProjectionSet FitFaithfulCurves(const DisplayThroughGlasses& data,
                                     const ProjectionMatrix& start,
                                     const std::vector<StereoPixel>& training);

} // namespace orva
