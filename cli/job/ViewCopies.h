#pragma once

#include "core/align/StereoAlignment.h"
#include "core/picture/Bitmap24.h"
#include "core/picture/RowSource.h"

#include <memory>
#include <string>

namespace orva {

// A copy of a view for the aligner to match details on, and the view's size.
struct AlignmentCopy {
    TBitmap24 picture;
    PixelSize viewSize;
};

// view width across, read a band at a time: decoded reduced where its
// format does that for less work than the full picture (a JPEG at 1/2, 1/4
// or 1/8 of its size, the smallest of those that keeps at least width), then
// area-averaged down to width. A view that narrow already is itself.
std::unique_ptr<RowSource> ReducedView(std::unique_ptr<RowSource> view, int width);

// A copy of view AlignWorkingWidth across (ReducedView), read a band at a
// time. A view that narrow already is copied as it is. Throws as
// ReadWholePicture does, naming file.
AlignmentCopy ReadAlignmentCopy(std::unique_ptr<RowSource> view, const std::string& file);

} // namespace orva
