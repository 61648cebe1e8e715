#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orva {

// The pixels of a 24-bit picture (blue, green, red bytes), rows stride bytes apart.
struct PixelView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

struct MutablePixelView {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// Which depth the aligned pair puts on the screen.
enum class Convergence { Far, Near, None };

// How the right view is corrected to line up with the left one. The left
// view is only cropped.
struct RightViewCorrection {
    // Moves the right view down, px.
    double verticalShift = 0;
    // Turns the right view clockwise as displayed, degrees.
    double rollDegrees = 0;
    // Enlarges the right view, per cent.
    double scalePercent = 0;
    // How much taller (horizontal keystone: at its right edge than at its
    // left) or wider (vertical keystone: at its bottom than at its top) the
    // right view becomes, per cent.
    double horizontalKeystonePercent = 0;
    double verticalKeystonePercent = 0;
    // Moves the right view to the right for the chosen convergence, px.
    double convergenceShift = 0;
    // Row-major 3 × 3 projective map from right-view pixel positions to
    // corrected ones, which are left-view positions; pixel centres lie at
    // whole numbers.
    std::array<double, 9> homography{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// Absolute vertical disparity of the matched details, px.
struct VerticalDisparity {
    double median = 0;
    double percentile95 = 0;
};

// A rectangle of the left view, px.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the aligner found for a pair: the correction, what is left of the
// vertical disparity, the depth range, and the part both corrected views show.
struct AlignmentEstimate {
    RightViewCorrection correction;
    PixelRect crop;
    int matches = 0;
    VerticalDisparity before;
    VerticalDisparity after;
    // Horizontal distance of the nearest and the farthest details in the
    // corrected views before the convergence shift, right view against
    // left, px: the far background has the larger one.
    double nearDistance = 0;
    double farDistance = 0;
    // The width the distances are measured in.
    int width = 0;
};

} // namespace orva
