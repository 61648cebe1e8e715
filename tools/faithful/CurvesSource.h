#pragma once

#include "core/mix/projection/SegmentCurves.h"

#include <array>
#include <string>

namespace orva {

// core/mix/FaithfulCurves.cpp as the generator writes it: the curves of each
// pair of glasses, in Glasses order, and FaithfulCurvesOf.
std::string FaithfulCurvesSource(const std::array<CurveProjectionSet, 3>& curves);

} // namespace orva
