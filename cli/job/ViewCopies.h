#pragma once

#include "core/align/StereoAlignment.h"
#include "core/picture/Bitmap24.h"
#include "core/picture/RowSource.h"
#include "formats/stereo/StereoViews.h"

#include <memory>
#include <string>

namespace orva {

// A reduced copy of a view, read whole, and the view's size: for the aligner
// to match details on, for measuring what a mix of the views needs.
struct ReducedCopy {
    TBitmap24 picture;
    PixelSize viewSize;
};

// view width across, read a band at a time: decoded reduced where its
// format does that for less work than the full picture (a JPEG at 1/2, 1/4
// or 1/8 of its size, the smallest of those that keeps at least width), then
// area-averaged down to width. A view that narrow already is itself.
std::unique_ptr<RowSource> ReducedView(std::unique_ptr<RowSource> view, int width);

// A copy of view width across (ReducedView), read a band at a time. A view
// that narrow already is copied as it is. Throws as ReadWholePicture does,
// naming file.
ReducedCopy ReadReducedCopy(std::unique_ptr<RowSource> view, int width, const std::string& file);

struct ReducedCopies {
    ReducedCopy left;
    ReducedCopy right;
    // The files the views come from, for messages.
    ViewFiles files;
};

// Copies of both views width across, read side by side as the views of a mix
// are. Throws as ReadReducedCopy does, for the left view first.
ReducedCopies ReadReducedCopies(StereoRows views, int width);

} // namespace orva
