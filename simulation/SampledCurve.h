#pragma once

#include <span>

namespace orva {

// A curve given at sample wavelengths (nm, rising), read between them by
// linear interpolation.
struct SampledCurve {
    std::span<const double> wavelengths;
    std::span<const double> values;

    // Outside the samples: the nearest end's value when holdEnds, else 0.
    double At(double wavelength, bool holdEnds) const;
};

} // namespace orva
