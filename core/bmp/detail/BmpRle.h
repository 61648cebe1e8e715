#pragma once

#include "core/bmp/detail/BmpHeaders.h"

#include <cstdint>
#include <span>

namespace orva {

// Decodes RLE8 or RLE4 pixel data into pixels: top-down rows of blue, green,
// red bytes, all black beforehand. Damaged data never fails: see BmpRle.cpp
// for what is tolerated.
void DecodeBmpRle(std::span<const std::uint8_t> data, const BmpHeaders& headers,
                  std::span<std::uint8_t> pixels);

} // namespace orva
