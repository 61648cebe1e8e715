#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orva {

// The bytes of both views at one place of a stereo pair, red, green, blue.
struct StereoPixel {
    std::array<std::uint8_t, 3> left;
    std::array<std::uint8_t, 3> right;
};

// The pixels the faithful curves are fitted to: those of six pairs of
// OpenCV's sample pictures in folder (Debian package opencv-doc), two
// pictures of one scene each, taken from two places or at two moments, and
// none of them a pair the figures of docs/GLASSES.md are measured on; on a
// grid of step pixels, both pictures at the same place.
// Throws as ReadPictureFile does, and std::runtime_error for views of two
// sizes.
std::vector<StereoPixel> SampleTrainingPairs(const std::string& folder, int step);

} // namespace orva
