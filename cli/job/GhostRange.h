#pragma once

#include "cli/job/ViewCopies.h"
#include "core/mix/MixSettings.h"

namespace orva {

// How wide the copies measured need be: every area of a few percent of the
// picture is seen.
inline constexpr int GhostCopyWidth = 640;

// The cancelling of composition's ghosts to show: the ranges of the
// anaglyph's cancelled values for the left and the right eye's channels, so
// that almost nothing is clipped, widened where the kernels need it
// (GhostHeadroom), measured on reduced copies of the views (the aligner's,
// or read for it GhostCopyWidth across), reduced to GhostCopyWidth and mixed
// as composition mixes, its depth and up/down shifts scaled alike. Not
// aligned: which share of a picture needs how much room hardly moves with its
// views' small turns and shifts.
GhostCancelling MeasureGhostRoom(ReducedCopies copies, const MixSettings& composition);

} // namespace orva
