#pragma once

#include "cli/job/ViewCopies.h"
#include "core/align/StereoAlignment.h"
#include "core/colour/ColourTransfer.h"

#include <vector>

namespace orva {

// The channel means of a 5 × 5 patch of each copy around each of details
// (given in the views' pixels), where both patches lie within their copies.
// Small patches around matched details see the same surface in both views,
// whatever its depth.
std::vector<PatchPair> PatchesAroundDetails(const ReducedCopy& left, const ReducedCopy& right,
                                            const std::vector<MatchedDetail>& details);

// How the right view's colours are brought to the left view's, fitted on the
// patches of the copies around details.
ColourFit FitPairColours(const ReducedCopies& copies, const std::vector<MatchedDetail>& details);

} // namespace orva
