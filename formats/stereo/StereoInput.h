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

// How one file holds both views, when its content or its name says so.
enum class StereoContainer {
    Mpo, // two JPEG pictures, the first with an MP index naming the second
    Jps, // one JPEG picture, its views side by side in cross-eyed order
};

// The container a file is: an MPO by its MP index naming a second picture, a
// JPS by its APP3 "_JPSJPS_" segment, either by its name (".mpo", ".jps" in
// any letter case) when its content does not say; nothing for any other
// file. Only a regular file's content is looked at: a pipe is left unread.
std::optional<StereoContainer> StereoContainerOf(const std::string& path);

// Whether one file holds both views as an MPO or JPS file.
bool HoldsBothViews(const std::string& path);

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
