#pragma once

#include "core/align/StereoAlignment.h"

namespace orva {

// Finds the correction that lines the right view up with the left one:
// details are matched on reduced copies of both views, the lenses' shared
// distortion and a rectifying correction (vertical offset, roll, scale, both
// keystones) are fitted to the heights of the matches, and the convergence
// shift puts the chosen depth on the screen. Throws AlignError for pairs that cannot be aligned or
// would need an implausible correction.
AlignmentEstimate EstimateAlignment(const PixelView& left, const PixelView& right,
                                    Convergence convergence);

// Fills leftOut and rightOut, which have the size of the estimate's crop,
// with that part of the corrected views: both straightened when the lenses
// distort, the right one resampled through its correction (bicubic).
void WarpViews(const PixelView& left, const PixelView& right, const AlignmentEstimate& estimate,
               const MutablePixelView& leftOut, const MutablePixelView& rightOut);

} // namespace orva
