#pragma once

#include "cli/job/ViewCopies.h"
#include "cli/job/ViewFiles.h"
#include "core/align/StereoAlignment.h"
#include "core/colour/ColourTransfer.h"
#include "formats/stereo/StereoViews.h"

#include <string>

namespace orva {

// The aligner's findings for a pair, from copies of its views
// AlignWorkingWidth across (ReadReducedCopies). Loads the aligner
// module on first use. Throws FileError naming the left view's file when the
// pair cannot be aligned or the module cannot be loaded. When colours is
// given, it is also fitted, on patches of the same copies around the matched
// details (see PatchesAroundDetails).
AlignmentEstimate EstimatePairAlignment(const ReducedCopies& copies, Convergence convergence,
                                        const ViewFiles& files, ColourFit* colours = nullptr);

// views corrected by estimate and cropped to the part both show, as rows
// made a band at a time while the views are read (the left view only
// cropped when the lenses are straight). Their errors name file.
StereoRows CorrectedViews(StereoRows views, const AlignmentEstimate& estimate,
                          const std::string& file);

} // namespace orva
