#include "align/PairAligner.h"

#include "align/AlignError.h"
#include "align/DepthRange.h"
#include "align/FarBackground.h"
#include "align/FeatureMatches.h"
#include "align/VerticalFit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace orva {
namespace {

// Views are matched at this width at most: plenty of detail for the fit,
// and quick at any size.
constexpr int WorkingWidth = 1600;
// A match agrees with the fitted heights within this many working pixels.
constexpr double Tolerance = 1.0;
// Fewer agreeing matches than this do not make a trustworthy correction.
constexpr std::size_t FewestMatches = 24;
// The corrected views must still share this much of the left view.
constexpr double LeastSharedArea = 0.5;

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

WorkingCopy workingCopy(const PixelView& view, double factor)
{
    WorkingCopy copy;
    const cv::Mat colour = matOf(view);
    cv::Mat reduced = colour;
    if (factor > 1) {
        const cv::Size size(std::max(1, static_cast<int>(std::lround(view.width / factor))),
                            std::max(1, static_cast<int>(std::lround(view.height / factor))));
        cv::resize(colour, reduced, size, 0, 0, cv::INTER_AREA);
        copy.scaleX = double(view.width) / size.width;
        copy.scaleY = double(view.height) / size.height;
    }
    cv::cvtColor(reduced, copy.grey, cv::COLOR_BGR2GRAY);
    return copy;
}

// Pixel positions of the left view to the centred, scaled coordinates of the
// fit, and back.
struct Frame {
    double centreX, centreY, unit;

    explicit Frame(const PixelView& left)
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

// The largest rectangle of the left view whose every pixel the corrected
// right view covers: each side clears the two corrected corners beside it.
PixelRect sharedRectangle(const cv::Matx33d& h, const PixelView& left, const PixelView& right)
{
    const double x1 = right.width - 0.5, y1 = right.height - 0.5;
    const cv::Point2d topLeft = apply(h, {-0.5, -0.5}), topRight = apply(h, {x1, -0.5});
    const cv::Point2d bottomLeft = apply(h, {-0.5, y1}), bottomRight = apply(h, {x1, y1});
    const int left0 =
        std::max(0, static_cast<int>(std::ceil(std::max(topLeft.x, bottomLeft.x) + 0.5)));
    const int top0 =
        std::max(0, static_cast<int>(std::ceil(std::max(topLeft.y, topRight.y) + 0.5)));
    const int right0 = std::min(
        left.width, static_cast<int>(std::floor(std::min(topRight.x, bottomRight.x) + 0.5)));
    const int bottom0 = std::min(
        left.height, static_cast<int>(std::floor(std::min(bottomLeft.y, bottomRight.y) + 0.5)));
    return {left0, top0, std::max(0, right0 - left0), std::max(0, bottom0 - top0)};
}

// The details of a working copy, placed in fit coordinates.
Features featuresInFit(const WorkingCopy& copy, const Frame& frame)
{
    Features features = DetectFeatures(copy.grey);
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

// The rectifying correction that the matches between two views' details agree
// on. Throws AlignError when they agree on none, or on an implausible one.
VerticalFit fitCorrection(const Features& leftFeatures, const Features& rightFeatures,
                          double tolerance, double aspect)
{
    const std::vector<MatchedPoint> matches = MatchFeatures(leftFeatures, rightFeatures);
    if (matches.size() < FewestMatches)
        throw AlignError(matches.empty()
                             ? "no detail of one view is found in the other"
                             : "only " + std::to_string(matches.size()) +
                                   " details match between the views, too few to trust");
    VerticalFit fit = FitVerticalModel(matches, tolerance, aspect, FewestMatches);
    if (fit.implausible)
        refuseImplausible(*fit.implausible, aspect);
    if (fit.inliers.size() < FewestMatches)
        throw AlignError("the matching details do not agree on a correction (" +
                         std::to_string(fit.inliers.size()) + " of " +
                         std::to_string(matches.size()) + " do); are the views one pair?");

    // Match again where the first correction expects each detail: on its row,
    // within the depth range found. Repeated patterns that the first
    // matching had to leave out now count too.
    const std::vector<MatchedPoint> guided =
        guidedMatches(leftFeatures, rightFeatures, fit, 3 * tolerance);
    if (guided.size() > fit.inliers.size()) {
        VerticalFit refit = FitVerticalModel(guided, tolerance, aspect, FewestMatches);
        if (!refit.implausible && refit.inliers.size() > fit.inliers.size())
            fit = std::move(refit);
    }
    return fit;
}

// Near and far: the matches' distances, and beyond them the farthest tiles
// that match by correlation in the working copies.
DepthRange findDepthRange(const std::vector<double>& across, const cv::Matx33d& workingMap,
                          const WorkingCopy& leftCopy, const WorkingCopy& rightCopy)
{
    DepthRange range = FindDepthRange(across);
    // A far background with little texture (haze, sky, distant hills) may
    // hold no features at all: look for it by correlation beyond them.
    cv::Mat rectifiedRight;
    cv::warpPerspective(rightCopy.grey, rectifiedRight, workingMap, leftCopy.grey.size(),
                        cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    const double reach = leftCopy.grey.cols / 8.0;
    if (const auto far = FarthestTileDistance(leftCopy.grey, rectifiedRight,
                                              range.nearest / leftCopy.scaleX - reach,
                                              range.farthest / leftCopy.scaleX + reach))
        range.farthest = std::max(range.farthest, *far * leftCopy.scaleX);
    return range;
}

} // namespace

AlignmentEstimate EstimateAlignment(const PixelView& left, const PixelView& right,
                                    Convergence convergence)
{
    const double factor = std::max(1.0, double(left.width) / WorkingWidth);
    const Frame frame(left);
    const WorkingCopy leftCopy = workingCopy(left, factor);
    const WorkingCopy rightCopy = workingCopy(right, factor);
    const Features leftFeatures = featuresInFit(leftCopy, frame);
    const Features rightFeatures = featuresInFit(rightCopy, frame);

    const double aspect = double(left.height) / left.width;
    const VerticalFit fit =
        fitCorrection(leftFeatures, rightFeatures, Tolerance * factor / frame.unit, aspect);

    const VerticalModel& m = fit.model;
    AlignmentEstimate estimate;
    RightViewCorrection& c = estimate.correction;
    c.verticalShift = m.f * frame.unit;
    c.rollDegrees = m.rollDegrees();
    c.scalePercent = m.scalePercent();
    c.horizontalKeystonePercent = m.horizontalKeystonePercent();
    c.verticalKeystonePercent = m.verticalKeystonePercent(aspect);
    if (!m.plausible(aspect))
        refuseImplausible(m, aspect);

    // Horizontal distances and remaining heights of the agreeing matches.
    const cv::Matx33d fitMap = fitMatrix(m);
    std::vector<double> across, before, after;
    for (const MatchedPoint& p : fit.inliers) {
        const cv::Point2d corrected = apply(fitMap, p.right);
        across.push_back((corrected.x - p.left.x) * frame.unit);
        before.push_back((p.right.y - p.left.y) * frame.unit);
        after.push_back((corrected.y - p.left.y) * frame.unit);
    }
    estimate.matches = static_cast<int>(fit.inliers.size());
    estimate.before = disparity(before);
    estimate.after = disparity(after);
    const cv::Matx33d toFit = frame.toFitMatrix();
    const DepthRange range = findDepthRange(across,
                                            leftCopy.toViewMatrix().inv() * toFit.inv() * fitMap *
                                                toFit * rightCopy.toViewMatrix(),
                                            leftCopy, rightCopy);
    estimate.nearDistance = range.nearest;
    estimate.farDistance = range.farthest;
    estimate.width = left.width;
    if (convergence == Convergence::Far)
        c.convergenceShift = -range.farthest;
    else if (convergence == Convergence::Near)
        c.convergenceShift = -range.nearest;

    const cv::Matx33d shifted =
        cv::Matx33d(1, 0, c.convergenceShift / frame.unit, 0, 1, 0, 0, 0, 1) * fitMap;
    const cv::Matx33d map = toFit.inv() * shifted * toFit;
    for (int i = 0; i < 9; ++i)
        c.homography[static_cast<std::size_t>(i)] = map.val[i] / map.val[8];
    estimate.crop = sharedRectangle(map, left, right);
    const double shared =
        double(estimate.crop.width) * estimate.crop.height / (double(left.width) * left.height);
    if (shared < LeastSharedArea) {
        std::ostringstream out;
        out << "the corrected views share only " << std::lround(shared * 100)
            << " % of the picture";
        throw AlignError(out.str());
    }
    return estimate;
}

void WarpRightView(const PixelView& right, const AlignmentEstimate& estimate,
                   const MutablePixelView& out)
{
    const cv::Matx33d map(estimate.correction.homography.data());
    const cv::Matx33d fromCrop(1, 0, estimate.crop.x, 0, 1, estimate.crop.y, 0, 0, 1);
    cv::Mat target(out.height, out.width, CV_8UC3, out.pixels, out.stride);
    cv::warpPerspective(matOf(right), target, map.inv() * fromCrop, target.size(),
                        cv::INTER_CUBIC | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
}

} // namespace orva
