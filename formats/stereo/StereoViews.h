#pragma once

#include "core/picture/Bitmap24.h"
#include "core/picture/RowSource.h"

#include <memory>
#include <string>

namespace orva {

// The two views of a stereo pair, held whole.
struct StereoViews {
    TBitmap24 left;
    TBitmap24 right;
};

// The files a pair's left and right views come from, as messages name them.
struct ViewFiles {
    std::string left;
    std::string right;
    // Whether one file holds both views.
    bool Shared() const { return left == right; }
};

// The two views of a stereo pair, read as rows, and the files they come
// from, which the steps that change them name in their messages.
struct StereoRows {
    std::unique_ptr<RowSource> left;
    std::unique_ptr<RowSource> right;
    ViewFiles files{};
};

} // namespace orva
