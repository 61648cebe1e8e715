#pragma once

#include "core/mix/projection/BucketEncoding.h"
#include "core/mix/projection/SegmentCurves.h"

#include <cstdint>

namespace orva {

#if defined(__x86_64__)

// A curve projection of count pixels, 16 a step in 512-bit registers, giving
// the bytes CurveRowPortable gives: each curve's sixteen segments, a start and
// a slope in one 32-bit lane, fill one register, and a permute by the byte's
// top four bits and a multiply-add by its low four work out its value for 16
// pixels at once. Call only where CanRunLinearRowAvx512() (LinearRowAvx512.h).
void MixCurveRowAvx512(const CurveProjectionSet& curves, const BucketEncoding& encoding,
                       const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                       int count);

#endif

} // namespace orva
