#pragma once

#include "simulation/Matrix3.h"

#include <cstdint>

namespace orva {

// The linear light of an 8-bit sRGB level, 0..1.
double LinearOfLevel(std::uint8_t level);

// The linear drive levels of a pixel stored blue, green, red (TBitmap24).
LinearRgb LinearOfPixel(const std::uint8_t* bgr);

} // namespace orva
