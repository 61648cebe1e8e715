#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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

// A picture's size, px.
struct PixelSize {
    int width = 0;
    int height = 0;
};

// A view as the aligner is given it: a copy of it, reduced or as it is, and
// the view's own size, in whose pixels the estimate is given.
struct ViewCopy {
    PixelView pixels;
    PixelSize size;
};

// The aligner matches the views' details on copies at most this many pixels
// across: plenty of detail for the fit, and quick at any size.
constexpr int AlignWorkingWidth = 1600;

// One of the two views of a pair.
enum class PairView { Left, Right };

// Rows first .. first + rows.size() − 1 of 16-bit samples: three a pixel
// and room for one more, which is read and left out.
struct SampleRows {
    std::span<const std::int16_t* const> rows;
    int first = 0;
};

// Rows first .. last of a picture.
struct RowSpan {
    int first = 0;
    int last = 0;
};

// Which depth the aligned pair puts on the screen.
enum class Convergence { Far, Near, None };

// How the right view is corrected to line up with the left one, once both
// are straightened (see AlignmentEstimate::lensDistortion).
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
    // Row-major 3 × 3 projective map from the straightened right view's
    // pixel positions to corrected ones, which are positions in the
    // straightened left view; pixel centres lie at whole numbers.
    std::array<double, 9> homography{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// Absolute vertical disparity of the matched details, px.
struct VerticalDisparity {
    double median = 0;
    double percentile95 = 0;
};

// A rectangle of the straightened left view, px.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A detail found in both views, at its position in each view as it is
// (before any correction), px.
struct MatchedDetail {
    double leftX = 0, leftY = 0;
    double rightX = 0, rightY = 0;
};

// What the aligner found for a pair: the correction, what is left of the
// vertical disparity, the depth range, and the part both corrected views show.
struct AlignmentEstimate {
    // The radial distortion that both views' lenses share: a detail seen r
    // from a view's centre belongs r / (1 + lensDistortion r²) from it, r in
    // half widths of the left view. Negative for barrel distortion, which
    // bows straight lines outwards; 0 when the views show none, and then the
    // left view is only cropped.
    double lensDistortion = 0;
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
    // The sizes of the views the estimate is for; the distances are measured
    // in the left one's width.
    PixelSize leftSize;
    PixelSize rightSize;
    // The matches that agree on the correction.
    std::vector<MatchedDetail> details;
};

} // namespace orva
