#include "align/VerticalFit.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orva {
namespace {

constexpr int Refinements = 4;
// The spread of a match's height over the spread expected of roll, scale and
// keystone terms: about a third of the tolerance against 0.02.
constexpr double PriorStrength = 15;

// Least squares on the linearised model d u + e v + f − g u v' − h v v' = v',
// each match weighted by the inverse of its denominator so that the
// residuals are true heights. Returns false when the matches do not fix the
// model.
bool solve(const std::vector<const MatchedPoint*>& matches, const VerticalModel& weighting,
           double priorWeight, VerticalModel& model)
{
    const bool withPrior = matches.size() > 5;
    const int rows = static_cast<int>(matches.size()) + (withPrior ? 4 : 0);
    cv::Mat a(rows, 5, CV_64F, 0.0);
    cv::Mat b(rows, 1, CV_64F, 0.0);
    for (int i = 0; i < static_cast<int>(matches.size()); ++i) {
        const MatchedPoint& m = *matches[static_cast<std::size_t>(i)];
        const double u = m.right.x, v = m.right.y, target = m.left.y;
        const double w = 1 / (weighting.g * u + weighting.h * v + 1);
        double* row = a.ptr<double>(i);
        row[0] = w * u;
        row[1] = w * v;
        row[2] = w;
        row[3] = -w * u * target;
        row[4] = -w * v * target;
        b.at<double>(i) = w * target;
    }
    // A weak preference for no roll, no scale change and no keystone, worth
    // one match: it decides only what the matches leave open, as when they
    // all lie on one plane or in one part of the picture.
    if (withPrior) {
        const int first = static_cast<int>(matches.size());
        for (int k = 0; k < 4; ++k)
            a.at<double>(first + k, k == 0 ? 0 : k == 1 ? 1 : k + 1) = priorWeight;
        b.at<double>(first + 1) = priorWeight;
    }
    cv::Mat x;
    if (!cv::solve(a, b, x, matches.size() == 5 ? cv::DECOMP_LU : cv::DECOMP_SVD))
        return false;
    model = {x.at<double>(0), x.at<double>(1), x.at<double>(2), x.at<double>(3), x.at<double>(4)};
    return std::isfinite(model.d + model.e + model.f + model.g + model.h);
}

double residual(const VerticalModel& model, const MatchedPoint& m)
{
    return std::abs(model.height(m.right.x, m.right.y) - m.left.y);
}

std::vector<const MatchedPoint*>
agreeing(const VerticalModel& model, const std::vector<MatchedPoint>& matches, double tolerance)
{
    std::vector<const MatchedPoint*> result;
    for (const MatchedPoint& m : matches)
        if (residual(model, m) <= tolerance)
            result.push_back(&m);
    return result;
}

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

// How much larger the picture becomes at the far end of an axis than at the
// near end, per cent, for the denominator term of that axis; halfExtent is
// how far each end lies from the centre.
double keystonePercent(double term, double halfExtent)
{
    return ((1 - term * halfExtent) / (1 + term * halfExtent) - 1) * 100;
}

} // namespace

double VerticalModel::rollDegrees() const
{
    return degrees(std::atan2(d, e));
}

double VerticalModel::scalePercent() const
{
    return (std::hypot(d, e) - 1) * 100;
}

double VerticalModel::horizontalKeystonePercent() const
{
    return keystonePercent(g, 1);
}

double VerticalModel::verticalKeystonePercent(double aspect) const
{
    return keystonePercent(h, aspect);
}

bool VerticalModel::plausible(double aspect) const
{
    return std::abs(rollDegrees()) <= MostRollDegrees &&
           std::abs(scalePercent()) <= MostScalePercent &&
           std::abs(horizontalKeystonePercent()) <= MostKeystonePercent &&
           std::abs(verticalKeystonePercent(aspect)) <= MostKeystonePercent;
}

VerticalFit FitVerticalModel(const std::vector<MatchedPoint>& matches, double tolerance,
                             double aspect, std::size_t enough, int samples)
{
    VerticalFit fit;
    if (matches.size() < 5)
        return fit;
    // A fixed seed: the same pair always gives the same correction.
    cv::RNG random(0x5eed);
    VerticalModel best, wildest;
    std::size_t bestCount = 0, wildestCount = 0;
    std::vector<const MatchedPoint*> sample(5);
    const int count = static_cast<int>(matches.size());
    for (int round = 0; round < samples; ++round) {
        for (auto& pick : sample)
            pick = &matches[static_cast<std::size_t>(random.uniform(0, count))];
        VerticalModel candidate;
        if (!solve(sample, {}, 0, candidate))
            continue;
        const std::size_t agreeingCount = agreeing(candidate, matches, tolerance).size();
        const bool plausible = candidate.plausible(aspect);
        std::size_t& record = plausible ? bestCount : wildestCount;
        if (agreeingCount > record) {
            record = agreeingCount;
            (plausible ? best : wildest) = candidate;
        }
    }
    // Implausible models always find a few chance agreements; only one that
    // agrees with enough matches when no plausible model does makes the pair
    // implausible.
    if (bestCount < enough && wildestCount >= enough) {
        fit.implausible = wildest;
        return fit;
    }
    if (bestCount < 5)
        return fit;
    for (int round = 0; round < Refinements; ++round) {
        VerticalModel refined;
        if (!solve(agreeing(best, matches, tolerance), best, PriorStrength * tolerance, refined))
            break;
        best = refined;
    }
    fit.model = best;
    for (const MatchedPoint* m : agreeing(best, matches, tolerance))
        fit.inliers.push_back(*m);
    return fit;
}

} // namespace orva
