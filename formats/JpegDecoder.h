#pragma once

#include "core/picture/Bitmap24.h"

#include <cstdint>
#include <span>

namespace orva {

// Decodes a JPEG file (baseline or progressive; greyscale, colour or CMYK)
// and turns it upright by its EXIF orientation. Throws FormatError.
TBitmap24 DecodeJpeg(std::span<const std::uint8_t> file);

} // namespace orva
