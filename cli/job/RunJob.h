#pragma once

#include "cli/job/MixJob.h"
#include "cli/report/Notes.h"
#include "core/align/StereoAlignment.h"
#include "core/colour/ColourTransfer.h"

#include <optional>
#include <string>

namespace orva {

// Mixes the job's pair into its output file: the views are read row by row
// where their files allow it, brought to one size (BringToOneSize, which
// says on notes what it scaled), aligned when the job says so, composed and
// written band by band. Returns the aligner's findings when the job aligns.
// Throws FileError naming the file concerned: an input (the first one when
// the pair cannot be aligned), or the output when the shifts leave nothing
// to mix, it does not fit in memory or it cannot be written; any other
// failure as the output's. On any error no output file is left.
std::optional<AlignmentEstimate> RunJob(const MixJob& job, Notes& notes);

// The aligner's findings for the input's views, brought to one size as
// RunJob brings them, as --suggest reports them. Throws FileError naming the
// file concerned. colours is given the transfer --match-colours would apply.
AlignmentEstimate SuggestAlignment(const StereoInput& input, Convergence convergence,
                                   ColourFit& colours, Notes& notes);

} // namespace orva
