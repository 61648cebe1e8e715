#pragma once

#include "cli/MixOptions.h"
#include "core/align/StereoAlignment.h"
#include "formats/MpoDecoder.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace orva {

// A pair that could not be mixed or saved: the file concerned and why.
class MixFailure : public std::runtime_error {
public:
    MixFailure(std::string file, const std::string& reason)
        : std::runtime_error(reason), file_(std::move(file))
    {
    }
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

// Reads the two pictures of a pair: two files, or both views of one MPO file
// when leftPath and rightPath name the same .mpo file; swapEyes exchanges an
// MPO file's views. Throws MixFailure.
StereoViews LoadStereoPair(const std::string& leftPath, const std::string& rightPath,
                           bool swapEyes);

// Mixes a pair with the options' settings and writes the result to
// outputPath in the chosen format; with options.align the pair is aligned
// first and the aligner's findings are returned. Throws MixFailure.
std::optional<AlignmentEstimate> MixPairToFile(const MixOptions& options,
                                               const std::string& leftPath,
                                               const std::string& rightPath,
                                               const std::string& outputPath);

} // namespace orva
