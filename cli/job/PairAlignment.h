#pragma once

#include "cli/job/ViewCopies.h"
#include "core/align/StereoAlignment.h"
#include "formats/stereo/StereoViews.h"

#include <string>
#include <vector>

namespace orva {

// The aligner's findings for a pair, from copies of its views
// AlignWorkingWidth across (ReadReducedCopies). Loads the aligner
// module on first use. Throws FileError naming the left view's file when the
// pair cannot be aligned or the module cannot be loaded.
AlignmentEstimate EstimatePairAlignment(const ReducedCopies& copies, Convergence convergence);

// The details matched between the copies that agree on one correction, as
// the aligner finds them for its estimate, without making one. Throws as
// EstimatePairAlignment does.
std::vector<MatchedDetail> MatchPairDetails(const ReducedCopies& copies);

// views corrected by estimate and cropped to the part both show, as rows
// made a band at a time while the views are read (the left view only
// cropped when the lenses are straight). Their errors name the left view's file.
StereoRows CorrectedViews(StereoRows views, const AlignmentEstimate& estimate);

} // namespace orva
