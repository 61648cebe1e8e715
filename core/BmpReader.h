#pragma once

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

} // namespace orva
