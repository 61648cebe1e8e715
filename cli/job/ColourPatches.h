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

} // namespace orva
