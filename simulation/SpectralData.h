#pragma once

#include "simulation/Matrix3.h"
#include "simulation/SampledCurve.h"

#include <array>

namespace orva {

// The CIE 1931 2° standard observer's colour-matching functions x̄, ȳ, z̄ at
// wavelength (nm), interpolated from the 5 nm table; 0 outside 380..780 nm.
Vec3 Cie1931Observer(double wavelength);

// Relative spectra of a typical LCD's red, green and blue primaries (a
// cold-cathode backlight behind colour filters), at arbitrary scales.
std::array<SampledCurve, 3> LcdPrimarySpectra();

// The lens colours of anaglyph glasses whose transmission is tabulated.
enum class LensColour { Red, Cyan, Green, Magenta, Amber, Blue };

// A lens's spectral transmission (0..1).
SampledCurve LensTransmission(LensColour lens);

} // namespace orva
