#pragma once

#include "cli/MixOptions.h"
#include "formats/MpoDecoder.h"
#include "formats/SideBySide.h"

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

// Reads the two pictures of a pair: two files, or both views of one file
// when leftPath and rightPath name the same file: an MPO file, or a picture
// that holds both views in the given layout. swapEyes exchanges the views of
// one file. Throws MixFailure.
StereoViews LoadStereoPair(const std::string& leftPath, const std::string& rightPath, bool swapEyes,
                           std::optional<StereoLayout> layout = {}, bool squeezed = false);

// Mixes a pair with the options' settings and writes the result to
// outputPath in the chosen format. Throws MixFailure.
void MixPairToFile(const MixOptions& options, const std::string& leftPath,
                   const std::string& rightPath, const std::string& outputPath);

} // namespace orva
