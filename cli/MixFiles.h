#pragma once

#include "cli/MixOptions.h"

#include <stdexcept>

namespace orva {

// How a mix of two files is made: row by row from the files' decoders into
// the output's writer, or through whole pictures in memory. Both write the
// same bytes.
enum class MixRoute { Streamed, WholePictures };

// The depth or up/down shift leaves nothing to mix.
class NothingToMix : public std::runtime_error {
public:
    NothingToMix();
};

// Mixes the two files options name (or both views of one MPO file, when
// leftPath and rightPath name the same .mpo file) into its output file in
// the chosen format, through the given route. The streamed route still
// reads whole what cannot be read row by row. Throws LoadError, FormatError,
// WriteError or NothingToMix; on any error no output file is left.
void MixFiles(const MixOptions& options, MixRoute route = MixRoute::Streamed);

} // namespace orva
