#pragma once

#include "core/mix/Glasses.h"
#include "core/mix/projection/SegmentCurves.h"

namespace orva {

// The curves of the faithful method for the glasses: fitted so that what
// each eye sees through its filter comes closest to its own view in CIELAB,
// while ghosts and rivalry stay as low as Dubois's projection keeps them.
// FaithfulCurves.cpp is written by tools/faithful/ (make-faithful-curves).
const CurveProjectionSet& FaithfulCurvesOf(Glasses glasses);

} // namespace orva
