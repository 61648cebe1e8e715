#pragma once

#include "cli/report/Notes.h"
#include "formats/stereo/StereoViews.h"

#include <optional>
#include <ostream>

namespace orva {

// An aspect ratio, width : height, both positive.
struct AspectRatio {
    double width = 0;
    double height = 0;
};

// A size to reduce both views to: this many pixels across, or down.
struct ViewResize {
    bool byHeight = false;
    int pixels = 0;
};

// How both views are cut and sized before they are composed.
struct ViewFraming {
    std::optional<AspectRatio> crop;
    std::optional<ViewResize> resize;
};

// views cut and sized as framing says, the same for both, row by row as
// they are read:
// - crop: the largest rectangle of the ratio, centred in what both views
//   show (their common size: after --align, the part both corrected views
//   share);
// - resize: both views, cut to their common size, reduced by area
//   averaging to the width or height asked for, the other side in
//   proportion. A view that size or smaller is never enlarged: it stays as
//   it is, with one line on notes that says so.
// The shifts of --depth and --updown take their margins from the views
// after that. Throws FileError naming the left view's file when the ratio
// leaves no pixel.
StereoRows FrameViews(StereoRows views, const ViewFraming& framing, Notes& notes);

} // namespace orva
