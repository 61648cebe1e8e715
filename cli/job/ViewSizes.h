#pragma once

#include "cli/report/Notes.h"
#include "formats/stereo/StereoViews.h"

#include <ostream>

namespace orva {

struct ViewSize {
    int width = 0;
    int height = 0;

    bool operator==(const ViewSize&) const = default;
};

// What bringing a pair's two views to one size asks of them.
struct SizeMatch {
    enum class Step {
        Keep,       // mixed as they are, cropped to the part both show
        ScaleLeft,  // the left view reduced to scaledSize
        ScaleRight, // the right view reduced to scaledSize
        Refuse,     // their shapes differ: no scaling makes them one picture
    };
    Step step = Step::Keep;
    ViewSize scaledSize{};
};

// The rule that tells a pair taken or saved at different resolutions from
// one the mix crops, as it always has:
// - Views of one orientation (both landscape, both portrait or both square),
//   one larger than the other by more than 2 % both across and down, are of
//   different resolutions. When the two ratios agree within 1 %, the views
//   have one aspect ratio and the larger view is reduced to the smaller
//   one's width, keeping its own aspect ratio; the mix then crops the at
//   most 1 % of height that may be left over, as for any pair. When the
//   ratios disagree, no scaling makes the views one picture: refused.
// - Every other pair is mixed as it is, cropped to the part both views
//   show: views that differ by a few pixels (a camera's or a cutting tool's
//   crop, by at most 2 % in one direction or the other), views one of which
//   is wider and the other taller, and a turned view against an unturned
//   one.
SizeMatch MatchSizes(ViewSize left, ViewSize right);

// views brought to one size as MatchSizes says, the reduced one through an
// area-averaging ScaledRows, with one line on notes that says so; views of
// different sizes mixed as they are get one line that says what they share. Throws
// FileError naming the first of files when the views cannot be brought to
// one size, with both views' files and sizes.
StereoRows BringToOneSize(StereoRows views, Notes& notes);

} // namespace orva
