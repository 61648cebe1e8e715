#pragma once

#include "align/LensDistortion.h"
#include "align/VerticalFit.h"

namespace orva {

// The vertical model fitted to matches straightened through a lens
// distortion that both views share.
struct LensFit {
    double k = 0;
    VerticalFit fit;
};

// Tries lens distortions around none and keeps the one whose fit leaves the
// matches nearest their rows, robustly; none unless a distortion clearly
// does better. The lenses are centred on leftCentre and rightCentre.
LensFit FitWithLens(const std::vector<MatchedPoint>& matches, cv::Point2d leftCentre,
                    cv::Point2d rightCentre, double tolerance, double aspect, std::size_t enough);

// The matches as they belong with the lenses' distortion k taken out.
std::vector<MatchedPoint> Straightened(const std::vector<MatchedPoint>& matches, double k,
                                       cv::Point2d leftCentre, cv::Point2d rightCentre);

} // namespace orva
