#pragma once

#include "cli/MixOptions.h"

namespace orva {

// How a mix of two files was made: straight from the files band by band, or
// through whole pictures in memory. Both write the same bytes.
enum class MixRoute { Streamed, WholePictures };

// Mixes the two files options name into its output file, streamed when both
// inputs allow it and preferred is Streamed, else through whole pictures.
// Returns the route taken. Throws FileError (a NothingToMix naming the
// output); on any error no output file is left.
MixRoute MixFiles(const MixOptions& options, MixRoute preferred = MixRoute::Streamed);

} // namespace orva
