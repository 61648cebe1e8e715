#pragma once

#include "align/FeatureMatches.h"

#include <optional>
#include <vector>

namespace orva {

// The vertical half of a rectifying correction, in coordinates centred on
// the picture and scaled by half its width (u across, v down): a right-view
// point (u, v) moves to the height (d u + e v + f) / (g u + h v + 1). Only
// heights are fitted, as across the views the details lie apart by their
// depth.
struct VerticalModel {
    double d = 0, e = 1, f = 0, g = 0, h = 0;

    double height(double u, double v) const { return (d * u + e * v + f) / (g * u + h * v + 1); }

    // The correction in a photographer's terms; aspect is the picture's
    // height over its width.
    double rollDegrees() const;
    double scalePercent() const;
    double horizontalKeystonePercent() const;
    double verticalKeystonePercent(double aspect) const;
    // Within what a stereo pair plausibly needs: roll up to 10°, scale up to
    // 15 % and each keystone up to 25 %.
    bool plausible(double aspect) const;
};

// The most a stereo pair plausibly needs.
constexpr double MostRollDegrees = 10;
constexpr double MostScalePercent = 15;
constexpr double MostKeystonePercent = 25;

struct VerticalFit {
    VerticalModel model;
    // The matches that agree with the model.
    std::vector<MatchedPoint> inliers;
    // The model most matches agree with when it is not plausible, and no
    // plausible model finds enough matches; then inliers is empty.
    std::optional<VerticalModel> implausible;
};

// Random samples of five matches that a thorough fit tries.
constexpr int ThoroughSamples = 1500;

// Fits the model to matches given in centred, scaled coordinates, robustly
// (samples random samples of five, then least squares on the matches that agree),
// preferring plausible models with enough matches: repeated patterns such as
// a chessboard can make a wild model agree with many mismatches. tolerance
// is the residual, in the same units, up to which a match agrees.
VerticalFit FitVerticalModel(const std::vector<MatchedPoint>& matches, double tolerance,
                             double aspect, std::size_t enough, int samples = ThoroughSamples);

} // namespace orva
