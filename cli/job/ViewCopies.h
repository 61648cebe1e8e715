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

// A copy of view AlignWorkingWidth across, read a band at a time: decoded
// reduced where its format does that for less work than the full picture (a
// JPEG at 1/2, 1/4 or 1/8 of its size, keeping at least the working width),
// then area-averaged down to the working width. A view that narrow already
// is copied as it is. Throws as ReadWholePicture does, naming file.
AlignmentCopy ReadAlignmentCopy(std::unique_ptr<RowSource> view, const std::string& file);

} // namespace orva
