#pragma once

#include <array>
#include <cstdint>

namespace orva {

// The 256-entry tone curve every output channel passes through.
using GammaTable = std::array<std::uint8_t, 256>;

// Tone curve for gamma position p (−64..64): mid-tones move most, 0 and 255
// stay put, a positive p darkens, a negative one brightens, p = 0 is the identity.
GammaTable BuildGammaTable(int p);

} // namespace orva
