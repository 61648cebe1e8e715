#pragma once

#include "core/mix/MixHost.h"
#include "core/picture/Bitmap24.h"

namespace orva {

// Mixes the common top-left imgWidth × imgHeight area of left and right into
// result, row by row, reporting to host after every row. Ends after the last
// row, at a stop (at the first pixel of the row after the request), or
// silently when a sample would fall outside its picture.
void MixStereo(const TBitmap24& left, const TBitmap24& right, TBitmap24& result, int imgWidth,
               int imgHeight, MixHost& host);

} // namespace orva
