#pragma once

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>

namespace orva {

// A lens's radial distortion in the division model, about a view's centre,
// in the fit's coordinates (half picture widths): a detail seen r from the
// centre belongs r / (1 + k r²) from it. Negative k is barrel distortion,
// which bows straight lines outwards; positive k pincushion distortion.
// Inline, as resampling calls it for every pixel.
struct LensDistortion {
    double k = 0;
    cv::Point2d centre;

    // Where a detail seen at seen belongs.
    cv::Point2d straightened(cv::Point2d seen) const
    {
        const cv::Point2d offset = seen - centre;
        return centre + offset / (1 + k * offset.dot(offset));
    }

    // Where the lens shows a detail that belongs at straight: s = r (1 + k s²)
    // solved for the seen radius s, in the form that stays exact as k goes to
    // 0; beyond the lens's reach, the edge of it.
    cv::Point2d seen(cv::Point2d straight) const
    {
        const cv::Point2d offset = straight - centre;
        const double root = std::sqrt(std::max(0.0, 1 - 4 * k * offset.dot(offset)));
        return centre + offset * (2 / (1 + root));
    }
};

} // namespace orva
