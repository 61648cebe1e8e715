#pragma once

#include "core/picture/Bitmap24.h"

#include <cstdint>
#include <span>
#include <string>

namespace orva {

// Decodes a PNG file of any colour type and depth to 24 bits as
// PngRowSource does. Throws FormatError.
TBitmap24 DecodePng(std::span<const std::uint8_t> file);

// Writes picture to path as an 8-bit RGB PNG, through the same
// temporary-file-and-rename as the BMP writer. Throws WriteError.
void WritePngFile(const TBitmap24& picture, const std::string& path);

} // namespace orva
