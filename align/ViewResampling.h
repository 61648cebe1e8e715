#pragma once

#include "align/LensDistortion.h"

#include <opencv2/core.hpp>

namespace orva {

// How one view is resampled: each output pixel position is taken to where
// it belongs in the straightened view (projectively, in the fit's
// coordinates), to where the lens shows that, and to the source pixel there.
struct ViewResampling {
    cv::Matx33d outputToStraight;
    LensDistortion lens;
    cv::Matx33d fitToSource;
};

// Fills out (its size already set) from source, bicubic or bilinear, the
// border replicated beyond the source's edges.
void ResampleView(const cv::Mat& source, const ViewResampling& resampling, cv::Mat& out,
                  int interpolation);

} // namespace orva
