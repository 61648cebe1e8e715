#pragma once

#include "cli/MixOptions.h"

namespace orva {

// How a mix of two files is made: row by row from the files' decoders into
// the output's writer, or through whole pictures in memory. Both write the
// same bytes.
enum class MixRoute { Streamed, WholePictures };

// Mixes the two files options name (or both views of one MPO file, when
// leftPath and rightPath name the same .mpo file) into its output file in
// the chosen format, through the given route. The streamed route still
// reads whole what cannot be read row by row. Throws FileError naming the
// file concerned: an input, or the output when it cannot be written or the
// shifts leave nothing to mix (NothingToMix). On any error no output file
// is left.
void MixFiles(const MixOptions& options, MixRoute route = MixRoute::Streamed);

} // namespace orva
