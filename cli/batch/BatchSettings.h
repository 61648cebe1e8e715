#pragma once

#include "cli/batch/BatchShare.h"
#include "core/align/StereoAlignment.h"

#include <optional>
#include <string>

namespace orva {

// How a batch run goes through a directory of pairs.
struct BatchSettings {
    std::string directory;
    std::string outDirectory;
    // Also redo results newer than their pictures.
    bool force = false;
    std::optional<BatchShare> share;
    // Pairs mixed at once; 0: one per processor core.
    int jobs = 0;
    // How a pair held in one file (a camera's) is aligned without --align;
    // nothing with --no-align.
    std::optional<Convergence> oneFileAlignment = Convergence::Far;
    // Show failures and the summary only.
    bool quiet = false;
};

} // namespace orva
