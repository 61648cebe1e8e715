#pragma once

#include "core/align/StereoAlignment.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// The details matched between the two views that agree on one correction,
// where each view shows them, found as EstimateAlignment finds them but
// without the correction itself: what colours are matched around. Throws
// AlignError when there are too few, or they agree on no correction.
std::vector<MatchedDetail> MatchDetails(const ViewCopy& left, const ViewCopy& right);

// The correction of a view is resampled bicubic in two passes (see
// TwoPassResampling): each row of the view across, to rows of samples as
// wide as the estimate's crop, then those down, to the corrected rows. So a
// view streams: its rows are resampled across as they are read, once each,
// and a window of rows of samples makes each band of corrected rows.

// The rows of a view whose samples the corrected rows top .. top + count − 1
// (of the estimate's crop) are resampled from, within the view.
RowSpan SourceRows(const AlignmentEstimate& estimate, PairView view, int top, int count);

// Resamples rows first .. first + rows.size() − 1 of the view across: each
// to 3 × the crop's width samples (in rows of at least one more), stride
// values apart.
void ResampleAcross(const AlignmentEstimate& estimate, PairView view, int first,
                    std::span<const std::uint8_t* const> rows, std::int16_t* samples,
                    std::size_t stride);

// Fills out, as wide as the estimate's crop, with the corrected view's rows
// from top on, resampled down from samples, which hold at least the rows
// SourceRows names.
void ResampleDown(const AlignmentEstimate& estimate, PairView view, const SampleRows& samples,
                  int top, const MutablePixelView& out);

} // namespace orva
