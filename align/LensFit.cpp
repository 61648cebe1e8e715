#include "align/LensFit.h"

#include <opencv2/core/utility.hpp>

#include <algorithm>
#include <cmath>

namespace orva {
namespace {

// The distortions tried: from strong barrel to strong pincushion
// distortion (±0.24) in coarse steps, then finer steps around the best.
constexpr int CoarseSteps = 6;
constexpr double CoarseStep = 0.04;
constexpr double FinestStep = 0.01;
// A quick fit tries fewer samples: enough to compare distortions.
constexpr int QuickSamples = 300;
// A real lens distortion moves the near details' rows by pixels where the
// far ones' barely move, so taking it out brings a share of the matches
// back into agreement; at least this many more than without.
constexpr double LeastGain = 1.02;

// How far each match lies from its row, up to the tolerance, squared and
// summed: the robust residual of a fit.
double robustResidual(const VerticalFit& fit, const std::vector<MatchedPoint>& matches,
                      double tolerance)
{
    double sum = 0;
    for (const MatchedPoint& m : matches) {
        const double r = fit.model.height(m.right.x, m.right.y) - m.left.y;
        sum += std::min(r * r, tolerance * tolerance);
    }
    return sum / (tolerance * tolerance);
}

} // namespace

std::vector<MatchedPoint> Straightened(const std::vector<MatchedPoint>& matches, double k,
                                       cv::Point2d leftCentre, cv::Point2d rightCentre)
{
    const LensDistortion left{k, leftCentre}, right{k, rightCentre};
    std::vector<MatchedPoint> result;
    result.reserve(matches.size());
    for (const MatchedPoint& m : matches)
        result.push_back({left.straightened(m.left), right.straightened(m.right)});
    return result;
}

LensFit FitWithLens(const std::vector<MatchedPoint>& matches, cv::Point2d leftCentre,
                    cv::Point2d rightCentre, double tolerance, double aspect, std::size_t enough)
{
    const auto quickResidual = [&](double k) {
        const auto straight = Straightened(matches, k, leftCentre, rightCentre);
        return robustResidual(FitVerticalModel(straight, tolerance, aspect, enough, QuickSamples),
                              straight, tolerance);
    };
    // The best of distortions tried in turn: the first of equal ones. Each
    // lot is fitted on as many processor cores as there are.
    double bestK = 0, least = quickResidual(0);
    const auto tryDistortions = [&](const std::vector<double>& lot) {
        std::vector<double> residuals(lot.size());
        cv::parallel_for_(cv::Range(0, int(lot.size())), [&](const cv::Range& range) {
            for (int i = range.start; i < range.end; ++i)
                residuals[std::size_t(i)] = quickResidual(lot[std::size_t(i)]);
        });
        for (std::size_t i = 0; i < lot.size(); ++i)
            if (residuals[i] < least) {
                least = residuals[i];
                bestK = lot[i];
            }
    };
    std::vector<double> coarse;
    for (int step = -CoarseSteps; step <= CoarseSteps; ++step)
        if (step != 0)
            coarse.push_back(step * CoarseStep);
    tryDistortions(coarse);
    for (double step = CoarseStep / 2; step > FinestStep / 2; step /= 2) {
        const double centre = bestK;
        tryDistortions({centre - step, centre + step});
    }
    LensFit none{0, FitVerticalModel(matches, tolerance, aspect, enough)};
    if (bestK == 0)
        return none;
    LensFit lens{bestK, FitVerticalModel(Straightened(matches, bestK, leftCentre, rightCentre),
                                         tolerance, aspect, enough)};
    return double(lens.fit.inliers.size()) >= LeastGain * double(none.fit.inliers.size()) ? lens
                                                                                          : none;
}

} // namespace orva
