#pragma once

#include "core/picture/Bitmap24.h"

#include <array>
#include <cstdint>
#include <string>

namespace orva {

inline constexpr int BmpHeaderSize = 54;

// The 54 header bytes of an uncompressed, bottom-up 24-bit BMP of width × height.
std::array<std::uint8_t, BmpHeaderSize> BmpHeader(int width, int height);

// Bytes of one stored row: 3 × width pixel bytes and width mod 4 zero bytes.
std::size_t BmpRowStride(int width);

// Writes picture to path as an uncompressed 24-bit BMP, rows bottom-up.
// The file is written beside the target under a temporary name and renamed
// over it when complete, so a failed save leaves any existing file as it was.
// Throws WriteError carrying the operating system's reason.
void WriteBmpFile(const TBitmap24& picture, const std::string& path);

} // namespace orva
