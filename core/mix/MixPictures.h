#pragma once

#include "core/files/FileError.h"
#include "core/mix/MixSettings.h"
#include "core/picture/Bitmap24.h"

namespace orva {

// The depth or up/down shift leaves nothing to mix. The file is the result's,
// named by the caller that was to write it.
class NothingToMix : public FileError {
public:
    NothingToMix();
};

// The mix of a program without a window: the common area of left and right
// mixed with fixed settings into result, as MixStereo mixes it for the
// window, with nothing to show and no stop. Throws NothingToMix, result
// untouched, when the shifts leave nothing to mix; and std::invalid_argument
// for settings the window has no part in, other glasses or a given
// projection, which only MixStreamed mixes.
void MixPictures(const TBitmap24& left, const TBitmap24& right, const MixSettings& settings,
                 TBitmap24& result);

} // namespace orva
