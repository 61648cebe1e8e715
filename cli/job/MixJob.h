#pragma once

#include "cli/job/ViewFraming.h"
#include "core/align/StereoAlignment.h"
#include "core/mix/MixSettings.h"
#include "core/mix/OutputLayout.h"
#include "formats/PictureFormats.h"
#include "formats/stereo/StereoInput.h"

#include <optional>
#include <string>

namespace orva {

struct JobOutput {
    std::string path;
    PictureFileFormat format = PictureFileFormat::Bmp;
    JpegSettings jpeg;
    OutputLayout layout = OutputLayout::Anaglyph;
    // Replace an existing file that the mixer did not make.
    bool overwrite = false;
};

// One pair to mix into one file: what the command line asks for, or what a
// batch run makes of each pair it finds.
struct MixJob {
    StereoInput input;
    // Absent: the views are mixed as they are; else they are aligned first,
    // with this depth on the screen.
    std::optional<Convergence> alignment;
    // Whether that alignment is the default of a file holding both views,
    // not asked for: when it finds nothing to align on, the views are mixed
    // as they are, with a warning, where an alignment asked for fails.
    bool alignsByDefault = false;
    // How the views are cut and sized, after they are aligned.
    ViewFraming framing;
    MixSettings composition;
    JobOutput output;
    // Whether the right view's colours are brought to the left view's.
    bool matchColours = false;
    // The file composition.projection was read from, which the result never
    // replaces; empty when there is none.
    std::string matrixFile;
};

} // namespace orva
