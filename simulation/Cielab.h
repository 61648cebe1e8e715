#pragma once

#include "simulation/Matrix3.h"

namespace orva {

// A colour in CIE 1976 L*a*b*.
struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

// xyz in CIELAB against the reference white (any scale, the same as xyz's).
Lab XyzToLab(const Xyz& xyz, const Xyz& white);

// The CIEDE2000 colour difference, with the parametric factors kL = kC = kH = 1.
double DeltaE2000(const Lab& first, const Lab& second);

} // namespace orva
