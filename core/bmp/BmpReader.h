#pragma once

#include "core/bmp/BmpLayout.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orva {

// A decoded BMP: top-down rows of blue, green, red bytes, 3 × width bytes each.
struct DecodedBmp {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes the bytes of a BMP file; throws LoadError.
DecodedBmp DecodeBmp(std::span<const std::uint8_t> file);

// Checks the headers of a BMP file the way DecodeBmp does and tells how its
// pixel data is stored, for readers that take the rows from a stream.
// headerBytes is the start of the file, at least up to the end of its colour
// table. Throws LoadError.
BmpLayout ReadBmpLayout(std::span<const std::uint8_t> headerBytes);

} // namespace orva
