#include "align/PairAligner.h"

#include "align/AlignError.h"
#include "align/DepthRange.h"
#include "align/FarBackground.h"
#include "align/FeatureMatches.h"
#include "align/LensFit.h"
#include "align/TwoPassResampling.h"
#include "align/VerticalFit.h"
#include "align/ViewResampling.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace orva {
namespace {

// A match agrees with the fitted heights within this many working pixels.
constexpr double Tolerance = 1.0;
// Fewer agreeing matches than this do not make a trustworthy correction.
constexpr std::size_t FewestMatches = 24;
// The corrected views must still share this much of the left view.
constexpr double LeastSharedArea = 0.5;
// The outline of a band of corrected rows is followed in steps this long.
constexpr int OutlineStep = 16;

cv::Mat matOf(const PixelView& view)
{
    return {view.height, view.width, CV_8UC3, const_cast<std::uint8_t*>(view.pixels), view.stride};
}

// A reduced greyscale copy, and the factors from its pixels to the view's.
struct WorkingCopy {
    cv::Mat grey;
    double scaleX = 1, scaleY = 1;

    cv::Point2d toView(cv::Point2d p) const
    {
        return {(p.x + 0.5) * scaleX - 0.5, (p.y + 0.5) * scaleY - 0.5};
    }
    cv::Matx33d toViewMatrix() const
    {
        return {scaleX, 0, 0.5 * scaleX - 0.5, 0, scaleY, 0.5 * scaleY - 0.5, 0, 0, 1};
    }
};

// The view's copy, reduced by factor when that is more than 1.
WorkingCopy workingCopy(const ViewCopy& view, double factor)
{
    WorkingCopy copy;
    const PixelView& pixels = view.pixels;
    const cv::Mat colour = matOf(pixels);
    cv::Mat reduced = colour;
    if (factor > 1) {
        const cv::Size size(std::max(1, static_cast<int>(std::lround(pixels.width / factor))),
                            std::max(1, static_cast<int>(std::lround(pixels.height / factor))));
        cv::resize(colour, reduced, size, 0, 0, cv::INTER_AREA);
    }
    copy.scaleX = double(view.size.width) / reduced.cols;
    copy.scaleY = double(view.size.height) / reduced.rows;
    cv::cvtColor(reduced, copy.grey, cv::COLOR_BGR2GRAY);
    return copy;
}

// Pixel positions of the left view to the centred, scaled coordinates of the
// fit, and back.
struct Frame {
    double centreX, centreY, unit;

    explicit Frame(PixelSize left)
        : centreX((left.width - 1) / 2.0), centreY((left.height - 1) / 2.0), unit(left.width / 2.0)
    {
    }
    cv::Point2d toFit(cv::Point2d p) const
    {
        return {(p.x - centreX) / unit, (p.y - centreY) / unit};
    }
    cv::Matx33d toFitMatrix() const
    {
        return {1 / unit, 0, -centreX / unit, 0, 1 / unit, -centreY / unit, 0, 0, 1};
    }
    // The centre of a view, which may be smaller or larger than the left one.
    cv::Point2d centreOf(PixelSize view) const
    {
        return toFit({(view.width - 1) / 2.0, (view.height - 1) / 2.0});
    }
};

cv::Point2d apply(const cv::Matx33d& h, cv::Point2d p)
{
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
    return {q[0] / q[2], q[1] / q[2]};
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * (values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

VerticalDisparity disparity(const std::vector<double>& offsets)
{
    std::vector<double> sizes;
    for (double offset : offsets)
        sizes.push_back(std::abs(offset));
    return {percentile(sizes, 0.5), percentile(sizes, 0.95)};
}

void refuseImplausible(const VerticalModel& model, double aspect)
{
    std::ostringstream out;
    out.precision(1);
    out << std::fixed << "the views would need a roll of " << model.rollDegrees()
        << "°, a scale change of " << model.scalePercent() << " % and keystones of "
        << model.horizontalKeystonePercent() << " % across and "
        << model.verticalKeystonePercent(aspect)
        << " % down, more than a stereo pair needs (at most " << MostRollDegrees << "°, "
        << MostScalePercent << " % and " << MostKeystonePercent << " %)";
    throw AlignError(out.str());
}

// Where the edges of a view land once corrected: positions along each side
// (top, bottom, left, right), in the left view's pixels.
struct CorrectedEdges {
    std::vector<cv::Point2d> sides[4];
};

CorrectedEdges correctedEdges(PixelSize view, const Frame& frame, const LensDistortion& lens,
                              const cv::Matx33d& fitMap)
{
    // Enough positions per side that a bowed side bends little between two.
    constexpr int Positions = 64;
    const cv::Matx33d fromFit = frame.toFitMatrix().inv();
    const double x1 = view.width - 0.5, y1 = view.height - 0.5;
    CorrectedEdges edges;
    for (int i = 0; i <= Positions; ++i) {
        const double t = double(i) / Positions;
        const double x = -0.5 + t * view.width, y = -0.5 + t * view.height;
        const cv::Point2d along[4] = {{x, -0.5}, {x, y1}, {-0.5, y}, {x1, y}};
        for (int side = 0; side < 4; ++side)
            edges.sides[side].push_back(
                apply(fromFit * fitMap, lens.straightened(frame.toFit(along[side]))));
    }
    return edges;
}

// The largest rectangle of the left view whose every pixel both corrected
// views cover: each side clears the corrected side of each view.
PixelRect sharedRectangle(const std::vector<CorrectedEdges>& views, PixelSize left)
{
    double top = 0, bottom = left.height, leftEdge = 0, rightEdge = left.width;
    for (const CorrectedEdges& edges : views) {
        for (const cv::Point2d& p : edges.sides[0])
            top = std::max(top, p.y + 0.5);
        for (const cv::Point2d& p : edges.sides[1])
            bottom = std::min(bottom, p.y + 0.5);
        for (const cv::Point2d& p : edges.sides[2])
            leftEdge = std::max(leftEdge, p.x + 0.5);
        for (const cv::Point2d& p : edges.sides[3])
            rightEdge = std::min(rightEdge, p.x + 0.5);
    }
    const int x0 = static_cast<int>(std::ceil(leftEdge)), y0 = static_cast<int>(std::ceil(top));
    const int x1 = static_cast<int>(std::floor(rightEdge));
    const int y1 = static_cast<int>(std::floor(bottom));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The details of a working copy, placed in fit coordinates.
Features featuresInFit(const WorkingCopy& copy, const Frame& frame, FeatureDetector detector)
{
    Features features = DetectFeatures(copy.grey, detector);
    for (cv::Point2d& point : features.points)
        point = frame.toFit(copy.toView(point));
    return features;
}

cv::Matx33d fitMatrix(const VerticalModel& m)
{
    return {m.e, -m.d, 0, m.d, m.e, m.f, m.g, m.h, 1};
}

std::vector<MatchedPoint> guidedMatches(const Features& left, const Features& right,
                                        const VerticalFit& fit, double rowSlack)
{
    const cv::Matx33d map = fitMatrix(fit.model);
    std::vector<cv::Point2d> predicted;
    for (const cv::Point2d& point : right.points)
        predicted.push_back(apply(map, point));
    std::vector<double> across;
    for (const MatchedPoint& m : fit.inliers)
        across.push_back(apply(map, m.right).x - m.left.x);
    const auto [least, most] = std::minmax_element(across.begin(), across.end());
    const double slack = 0.05 * (*most - *least) + rowSlack;
    std::vector<MatchedPoint> matches;
    for (const auto& [i, j] :
         MatchFeaturesNear(left, right, predicted, rowSlack, *least - slack, *most + slack))
        matches.push_back({left.points[std::size_t(i)], right.points[std::size_t(j)]});
    return matches;
}

Features straightened(const Features& features, const LensDistortion& lens)
{
    Features result{{}, features.descriptors};
    for (const cv::Point2d& point : features.points)
        result.points.push_back(lens.straightened(point));
    return result;
}

// The lenses' distortion and the rectifying correction that the matches
// between two views' details agree on. Throws AlignError when they agree on
// none, or on an implausible one.
LensFit fitCorrection(const Features& leftFeatures, const Features& rightFeatures,
                      const LensDistortion& leftLens, const LensDistortion& rightLens,
                      double tolerance, double aspect)
{
    const std::vector<MatchedPoint> matches = MatchFeatures(leftFeatures, rightFeatures);
    if (matches.size() < FewestMatches)
        throw AlignError(matches.empty()
                             ? "no detail of one view is found in the other"
                             : "only " + std::to_string(matches.size()) +
                                   " details match between the views, too few to trust");
    LensFit fitted =
        FitWithLens(matches, leftLens.centre, rightLens.centre, tolerance, aspect, FewestMatches);
    VerticalFit& fit = fitted.fit;
    if (fit.implausible)
        refuseImplausible(*fit.implausible, aspect);
    if (fit.inliers.size() < FewestMatches)
        throw AlignError("the matching details do not agree on a correction (" +
                         std::to_string(fit.inliers.size()) + " of " +
                         std::to_string(matches.size()) + " do); are the views one pair?");

    // Match again where the first correction expects each detail: on its row,
    // within the depth range found. Repeated patterns that the first
    // matching had to leave out now count too.
    const std::vector<MatchedPoint> guided = guidedMatches(
        straightened(leftFeatures, {fitted.k, leftLens.centre}),
        straightened(rightFeatures, {fitted.k, rightLens.centre}), fit, 3 * tolerance);
    if (guided.size() > fit.inliers.size()) {
        VerticalFit refit = FitVerticalModel(guided, tolerance, aspect, FewestMatches);
        if (!refit.implausible && refit.inliers.size() > fit.inliers.size())
            fit = std::move(refit);
    }
    return fitted;
}

// Near and far: the matches' distances, and beyond them the farthest tiles
// that match by correlation in the corrected working copies.
DepthRange findDepthRange(const std::vector<double>& across, const WorkingCopy& leftCopy,
                          const WorkingCopy& rightCopy, const ViewResampling& leftResampling,
                          const ViewResampling& rightResampling)
{
    DepthRange range = FindDepthRange(across);
    // A far background with little texture (haze, sky, distant hills) may
    // hold no features at all: look for it by correlation beyond them.
    cv::Mat correctedLeft(leftCopy.grey.size(), CV_8U), correctedRight(leftCopy.grey.size(), CV_8U);
    ResampleView(leftCopy.grey, leftResampling, correctedLeft, cv::INTER_LINEAR);
    ResampleView(rightCopy.grey, rightResampling, correctedRight, cv::INTER_LINEAR);
    const double reach = leftCopy.grey.cols / 8.0;
    if (const auto far = FarthestTileDistance(correctedLeft, correctedRight,
                                              range.nearest / leftCopy.scaleX - reach,
                                              range.farthest / leftCopy.scaleX + reach))
        range.farthest = std::max(range.farthest, *far * leftCopy.scaleX);
    return range;
}

// How a view is resampled into a corrected picture: straightened through
// lens, then taken by fitMap. outputToLeft takes the corrected picture's
// pixels to the left view's, viewToSource the view's pixels to those of the
// picture resampled (a working copy, or the view itself).
ViewResampling resamplingOf(const Frame& frame, const LensDistortion& lens,
                            const cv::Matx33d& fitMap, const cv::Matx33d& outputToLeft,
                            const cv::Matx33d& viewToSource)
{
    const cv::Matx33d toFit = frame.toFitMatrix();
    return {fitMap.inv() * toFit * outputToLeft, lens, viewToSource * toFit.inv()};
}

PixelSize sizeOf(const AlignmentEstimate& estimate, PairView view)
{
    return view == PairView::Left ? estimate.leftSize : estimate.rightSize;
}

// How a view is resampled into its corrected rows (of the estimate's crop):
// straightened through the lenses, the right one also taken through its
// correction.
TwoPassResampling resamplingOfView(const AlignmentEstimate& estimate, PairView view)
{
    const Frame frame(estimate.leftSize);
    const PixelRect& crop = estimate.crop;
    const cv::Matx33d fromCrop(1, 0, crop.x, 0, 1, crop.y, 0, 0, 1);
    const PixelSize size = sizeOf(estimate, view);
    const LensDistortion lens{estimate.lensDistortion, frame.centreOf(size)};
    const cv::Matx33d toFit = frame.toFitMatrix();
    const cv::Matx33d fitMap =
        view == PairView::Right
            ? toFit * cv::Matx33d(estimate.correction.homography.data()) * toFit.inv()
            : cv::Matx33d::eye();
    return TwoPassResampling(resamplingOf(frame, lens, fitMap, fromCrop, cv::Matx33d::eye()),
                             crop.width, size.width, size.height);
}

// The working copies of a pair, their details matched, and the lenses'
// distortion and rectifying correction the matches agree on. Throws
// AlignError when they agree on none, or on an implausible one.
struct PairFit {
    Frame frame;
    WorkingCopy leftCopy, rightCopy;
    double aspect;
    LensFit fitted;
    LensDistortion leftLens, rightLens;
};

PairFit fitPair(const ViewCopy& left, const ViewCopy& right)
{
    // Both copies are reduced alike, so that details keep their sizes.
    const double factor = std::max(1.0, double(left.pixels.width) / AlignWorkingWidth);
    const Frame frame(left.size);
    WorkingCopy leftCopy = workingCopy(left, factor);
    WorkingCopy rightCopy = workingCopy(right, factor);
    const FeatureDetector detector = DetectorForPair(leftCopy.grey.size(), rightCopy.grey.size());
    // One view's details after the other's: the detector's scale space (for
    // SIFT some 240 bytes per pixel of the copy) is then held for one view at
    // a time, and the detector spreads its own work over the processor cores.
    const Features leftFeatures = featuresInFit(leftCopy, frame, detector);
    const Features rightFeatures = featuresInFit(rightCopy, frame, detector);

    const double aspect = double(left.size.height) / left.size.width;
    const LensDistortion straightLeft{0, frame.centreOf(left.size)};
    const LensDistortion straightRight{0, frame.centreOf(right.size)};
    LensFit fitted = fitCorrection(leftFeatures, rightFeatures, straightLeft, straightRight,
                                   Tolerance * leftCopy.scaleX / frame.unit, aspect);
    const double k = fitted.k;
    return {frame,
            std::move(leftCopy),
            std::move(rightCopy),
            aspect,
            std::move(fitted),
            {k, straightLeft.centre},
            {k, straightRight.centre}};
}

// The agreeing matches, where each view shows them.
std::vector<MatchedDetail> detailsOf(const PairFit& pair)
{
    const Frame& frame = pair.frame;
    std::vector<MatchedDetail> details;
    for (const MatchedPoint& p : pair.fitted.fit.inliers) {
        const cv::Point2d l = pair.leftLens.seen(p.left), r = pair.rightLens.seen(p.right);
        details.push_back({l.x * frame.unit + frame.centreX, l.y * frame.unit + frame.centreY,
                           r.x * frame.unit + frame.centreX, r.y * frame.unit + frame.centreY});
    }
    return details;
}

} // namespace

std::vector<MatchedDetail> MatchDetails(const ViewCopy& left, const ViewCopy& right)
{
    return detailsOf(fitPair(left, right));
}

AlignmentEstimate EstimateAlignment(const ViewCopy& left, const ViewCopy& right,
                                    Convergence convergence)
{
    const PairFit pair = fitPair(left, right);
    const Frame& frame = pair.frame;
    const WorkingCopy& leftCopy = pair.leftCopy;
    const WorkingCopy& rightCopy = pair.rightCopy;
    const double aspect = pair.aspect;
    const LensFit& fitted = pair.fitted;
    const LensDistortion& leftLens = pair.leftLens;
    const LensDistortion& rightLens = pair.rightLens;
    const VerticalFit& fit = fitted.fit;

    const VerticalModel& m = fit.model;
    AlignmentEstimate estimate;
    estimate.lensDistortion = fitted.k;
    RightViewCorrection& c = estimate.correction;
    c.verticalShift = m.f * frame.unit;
    c.rollDegrees = m.rollDegrees();
    c.scalePercent = m.scalePercent();
    c.horizontalKeystonePercent = m.horizontalKeystonePercent();
    c.verticalKeystonePercent = m.verticalKeystonePercent(aspect);
    if (!m.plausible(aspect))
        refuseImplausible(m, aspect);

    // Horizontal distances and remaining heights of the agreeing matches,
    // and their heights as the views show them before any correction.
    const cv::Matx33d fitMap = fitMatrix(m);
    std::vector<double> across, before, after;
    for (const MatchedPoint& p : fit.inliers) {
        const cv::Point2d corrected = apply(fitMap, p.right);
        across.push_back((corrected.x - p.left.x) * frame.unit);
        before.push_back((rightLens.seen(p.right).y - leftLens.seen(p.left).y) * frame.unit);
        after.push_back((corrected.y - p.left.y) * frame.unit);
    }
    estimate.details = detailsOf(pair);
    estimate.matches = static_cast<int>(fit.inliers.size());
    estimate.before = disparity(before);
    estimate.after = disparity(after);
    const cv::Matx33d workingToLeft = leftCopy.toViewMatrix();
    const DepthRange range = findDepthRange(
        across, leftCopy, rightCopy,
        resamplingOf(frame, leftLens, cv::Matx33d::eye(), workingToLeft, workingToLeft.inv()),
        resamplingOf(frame, rightLens, fitMap, workingToLeft, rightCopy.toViewMatrix().inv()));
    estimate.nearDistance = range.nearest;
    estimate.farDistance = range.farthest;
    estimate.leftSize = left.size;
    estimate.rightSize = right.size;
    if (convergence == Convergence::Far)
        c.convergenceShift = -range.farthest;
    else if (convergence == Convergence::Near)
        c.convergenceShift = -range.nearest;

    const cv::Matx33d shifted =
        cv::Matx33d(1, 0, c.convergenceShift / frame.unit, 0, 1, 0, 0, 0, 1) * fitMap;
    const cv::Matx33d toFit = frame.toFitMatrix();
    const cv::Matx33d map = toFit.inv() * shifted * toFit;
    for (int i = 0; i < 9; ++i)
        c.homography[static_cast<std::size_t>(i)] = map.val[i] / map.val[8];
    estimate.crop = sharedRectangle({correctedEdges(left.size, frame, leftLens, cv::Matx33d::eye()),
                                     correctedEdges(right.size, frame, rightLens, shifted)},
                                    left.size);
    const double shared = double(estimate.crop.width) * estimate.crop.height /
                          (double(left.size.width) * left.size.height);
    if (shared < LeastSharedArea) {
        std::ostringstream out;
        out << "the corrected views share only " << std::lround(shared * 100)
            << " % of the picture";
        throw AlignError(out.str());
    }
    return estimate;
}

RowSpan SourceRows(const AlignmentEstimate& estimate, PairView view, int top, int count)
{
    const TwoPassResampling resampling = resamplingOfView(estimate, view);
    // The corrected rows' outline goes to the outline of the rows they come
    // from: the highest and the lowest of those lie on it.
    const int right = estimate.crop.width - 1, bottom = top + count - 1;
    double highest = resampling.Source(0, top).y, lowest = highest;
    const auto take = [&](int u, int v) {
        const double sourceRow = resampling.Source(u, v).y;
        highest = std::min(highest, sourceRow);
        lowest = std::max(lowest, sourceRow);
    };
    for (int u = 0;; u = std::min(u + OutlineStep, right)) {
        take(u, top);
        take(u, bottom);
        if (u == right)
            break;
    }
    for (int v = top; v <= bottom; ++v) {
        take(0, v);
        take(right, v);
    }
    // Bicubic resampling reads a row above and two below the one a position
    // falls in, which rounding to a step may move down by one more; a row of
    // slack either way covers the outline's bend between its points, which
    // lie OutlineStep pixels apart along the rows.
    const int height = sizeOf(estimate, view).height;
    return {std::clamp(int(std::floor(highest)) - 2, 0, height - 1),
            std::clamp(int(std::floor(lowest)) + 4, 0, height - 1)};
}

void ResampleAcross(const AlignmentEstimate& estimate, PairView view, int first,
                    std::span<const std::uint8_t* const> rows, std::int16_t* samples,
                    std::size_t stride)
{
    TwoPassResampling resampling = resamplingOfView(estimate, view);
    for (std::size_t i = 0; i < rows.size(); ++i)
        resampling.Across(first + int(i), rows[i], samples + stride * i);
}

void ResampleDown(const AlignmentEstimate& estimate, PairView view, const SampleRows& samples,
                  int top, const MutablePixelView& out)
{
    TwoPassResampling resampling = resamplingOfView(estimate, view);
    for (int i = 0; i < out.height; ++i)
        resampling.Down(top + i, samples, out.pixels + out.stride * std::size_t(i));
}

} // namespace orva
