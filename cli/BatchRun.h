#pragma once

#include "cli/MixOptions.h"

#include <ostream>

namespace orva {

// Mixes every pair of options.batchDirectory into options.outDirectory with
// the options' settings, several pairs at a time, one line per pair on out,
// then a summary. A pair whose result is newer than both its pictures is
// skipped unless options.force. Returns the exit status: 1 when any pair
// failed. Throws FileError when the directories cannot be used or hold no pair.
int RunBatch(const MixOptions& options, std::ostream& out);

} // namespace orva
