#pragma once

#include "core/mix/Glasses.h"
#include "simulation/DisplayThroughGlasses.h"

namespace orva {

// An approximate model of a typical LCD seen through glasses, for glasses
// with no measured data: the LCD's primary spectra (SpectralData), each
// scaled so that the display's white has the chromaticity of D65 and Y = 1,
// times the lens's transmission, weighed with the CIE 1931 observer from 400
// to 700 nm (where the spectra are given) in steps of 0.25 nm.
DisplayThroughGlasses SpectralDisplayThroughGlasses(Glasses glasses);

} // namespace orva
