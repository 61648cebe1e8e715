#pragma once

#include "align/ViewResampling.h"
#include "core/align/StereoAlignment.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orva {

// A view resampled bicubic through a ViewResampling that keeps close to an
// identity, as a stereo view's correction does (a turn of a few degrees, a
// change of scale, keystones, a lens's distortion), in two passes of one
// direction each, a fraction of the work of a 4 × 4 kernel:
// - across: each row of the view is resampled where the output's columns
//   cross it, giving a row of samples as wide as the output, in 1/16 of a
//   level;
// - down: each output pixel is resampled from the samples of its column in
//   the rows about the one it comes from.
// So every output pixel is interpolated along its own column's path through
// the view, rows one after the other, and the rows of samples are made once
// each, however many output rows read them. Beyond the view's edges its edge
// pixels are repeated.
class TwoPassResampling {
public:
    TwoPassResampling(const ViewResampling& resampling, int outputWidth, int sourceWidth,
                      int sourceHeight);

    // Fills samples (3 × the output's width values) from row y of the view,
    // 3 × its width bytes.
    void Across(int y, const std::uint8_t* row, std::int16_t* samples);

    // Fills out (3 × the output's width bytes) with output row v from rows
    // of samples across, each of which has room for one value more, which is
    // read and left out.
    void Down(int v, const SampleRows& samples, std::uint8_t* out);

    // The position in the view, x and y, that output position (u, v) comes from.
    cv::Point2d Source(double u, double v) const;

    // What a row's resampling works with, kept from row to row.
    struct Scratch {
        std::vector<std::int32_t> positions;
        std::vector<int> whole;
        std::vector<int> phases;
        std::vector<std::uint8_t> padded;
    };

private:
    // The view's x where output column u crosses row y.
    double crossing(double u, double y) const;

    ViewResampling resampling_;
    // The whole map when the lenses are straight, else the map without the lens.
    cv::Matx33d projective_;
    int outputWidth_;
    int sourceWidth_;
    int sourceHeight_;
    Scratch scratch_;
};

} // namespace orva
