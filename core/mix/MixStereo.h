#pragma once

#include "core/mix/MixHost.h"
#include "core/mix/StereoShift.h"
#include "core/picture/Bitmap24.h"

namespace orva {

// Mixes the common top-left area of left and right into result, for red/cyan
// glasses, through MixStreamed a row at a time, asking host for the settings
// and reporting to it after every row. Ends after the last row, or at a stop
// (before the row after the request). Returns the result's size; when it is
// empty nothing is mixed and result is left untouched.
ResultSize MixStereo(const TBitmap24& left, const TBitmap24& right, TBitmap24& result,
                     MixHost& host);

} // namespace orva
