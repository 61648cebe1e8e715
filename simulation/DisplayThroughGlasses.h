#pragma once

#include "simulation/Matrix3.h"

namespace orva {

// What a display gives each eye, in CIE XYZ: column k of each matrix is the
// display's primary k (red, green, blue) at full drive, seen without glasses
// (display) and through the left and the right filter. The primaries' light
// adds, so a pixel of linear drive levels rgb gives display × rgb. Only
// ratios matter: the three matrices share one scale, whatever it is.
struct DisplayThroughGlasses {
    Matrix3 display;
    Matrix3 left;
    Matrix3 right;
};

// An LCD through red/cyan glasses, measured by Zhang and McAllister (2006).
DisplayThroughGlasses MeasuredRedCyanLcd();

// A CRT through red/cyan glasses, measured by Sanders and McAllister (2003);
// the data Dubois's 2001 red/cyan projection was fitted to.
DisplayThroughGlasses MeasuredRedCyanCrt();

} // namespace orva
