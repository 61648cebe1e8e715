#pragma once

#include "formats/stereo/SideBySide.h"
#include "formats/stereo/StereoViews.h"

#include <optional>
#include <string>

namespace orva {

// Where the two views of a stereo pair come from.
struct StereoInput {
    std::string leftPath{};
    // Empty when leftPath holds both views.
    std::string rightPath{};
    // How one picture holds both views; a JPS file needs none (cross-eyed).
    std::optional<StereoLayout> layout{};
    // Each view held at half its width (half its height for over-under).
    bool squeezed = false;
    // Left and right views exchanged.
    bool swapEyes = false;
};

// The two views of input, left first: two picture files as OpenPictureRows
// reads them; or both from one file: an MPO's two pictures, or one picture
// cut into two by its layout (a JPS's is cross-eyed unless input gives one).
// Throws FileError naming the file concerned: FormatError for one file that
// holds both views in no way known, and NotEnoughMemory as OpenPictureRows does.
StereoRows OpenStereoInput(const StereoInput& input);

// Whether input's files can be opened and read a second time: regular files
// can, a pipe or a device cannot.
bool ReadsAgain(const StereoInput& input);

// The two views of input read whole, as the aligner needs them. Throws as
// OpenStereoInput does.
StereoViews ReadStereoInput(const StereoInput& input);

} // namespace orva
