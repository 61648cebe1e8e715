#pragma once

#include "cli/MixOptions.h"
#include "formats/MpoDecoder.h"

#include <string>

namespace orva {

// Reads the two pictures of a pair: two files, or both views of one MPO file
// when leftPath and rightPath name the same .mpo file; swapEyes exchanges an
// MPO file's views. Throws FileError naming the file that failed.
StereoViews LoadStereoPair(const std::string& leftPath, const std::string& rightPath,
                           bool swapEyes);

// Mixes a pair with the options' settings and writes the result to
// outputPath in the chosen format. Throws FileError naming the file
// concerned: an input, or the output when there is nothing to write or it
// cannot be written.
void MixPairToFile(const MixOptions& options, const std::string& leftPath,
                   const std::string& rightPath, const std::string& outputPath);

} // namespace orva
