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

// The pairs the faithful curves are fitted to, in OpenCV's sample pictures
// (Debian package opencv-doc): two views of one scene each, none of them a
// pair the figures of docs/GLASSES.md are measured on.
struct SamplePair {
    const char* left;
    const char* right;
};
extern const std::array<SamplePair, 6> TrainingPairs;

// The pixels of every training pair in folder on a grid of step pixels, both
// views at the same place; the views of a pair must be of one size. Throws
// as ReadPictureFile does, and std::runtime_error for views of two sizes.
std::vector<StereoPixel> SampleTrainingPairs(const std::string& folder, int step);

} // namespace orva
