#pragma once

#include "core/align/StereoAlignment.h"

namespace orva {

// Finds the correction that lines the right view up with the left one:
// details are matched on reduced copies of both views, a rectifying
// correction (vertical offset, roll, scale, both keystones) is fitted to the
// heights of the matches, and the convergence shift puts the chosen depth on
// the screen. Throws AlignError for pairs that cannot be aligned or would
// need an implausible correction.
AlignmentEstimate EstimateAlignment(const PixelView& left, const PixelView& right,
                                    Convergence convergence);

// Resamples the right view through the estimate's correction (bicubic) into
// out, which has the size of the estimate's crop and shows that part of the
// corrected view.
void WarpRightView(const PixelView& right, const AlignmentEstimate& estimate,
                   const MutablePixelView& out);

} // namespace orva
