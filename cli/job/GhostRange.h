#pragma once

#include "cli/job/MixJob.h"

#include <array>

namespace orva {

// The ranges of the job's anaglyph's cancelled values to show, for the left
// and the right eye's channels, so that almost nothing is clipped
// (GhostHeadroom), measured on a reduced copy of
// the result: the views opened once more, reduced, and mixed as the job
// mixes them, its depth and up/down shifts scaled alike. Not aligned: which
// share of a picture needs how much room hardly moves with its views' small
// turns and shifts. Throws as opening the views does.
std::array<ShownRange, 2> MeasureGhostRanges(const MixJob& job);

} // namespace orva
