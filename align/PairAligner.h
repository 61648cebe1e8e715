#pragma once

#include "core/align/StereoAlignment.h"

namespace orva {

// Finds the correction that lines the right view up with the left one:
// details are matched on copies of both views reduced to at most
// AlignWorkingWidth across (the copies given, or reduced further), the lenses'
// shared distortion and a rectifying correction (vertical offset, roll,
// scale, both keystones) are fitted to the heights of the matches, and the
// convergence shift puts the chosen depth on the screen; all of it in the
// pixels of the views themselves, whose sizes the copies carry. Throws
// AlignError for pairs that cannot be aligned or would need an implausible
// correction.
AlignmentEstimate EstimateAlignment(const ViewCopy& left, const ViewCopy& right,
                                    Convergence convergence);

// The rows of a view that the corrected view's rows top .. top + count − 1
// (of the estimate's crop) are resampled from, within the view.
RowSpan SourceRows(const AlignmentEstimate& estimate, PairView view, int top, int count);

// Fills out, as wide as the estimate's crop, with the corrected view's rows
// from top on: straightened when the lenses distort, the right view also
// taken through its correction, resampled bicubic. window holds the view's
// rows from windowTop on, at least those SourceRows names.
void CorrectRows(const AlignmentEstimate& estimate, PairView view, const PixelView& window,
                 int windowTop, int top, const MutablePixelView& out);

} // namespace orva
