#pragma once

#include "core/bmp/detail/BmpHeaders.h"

#include <cstdint>
#include <span>

namespace orva {

// Converts one stored row of plain pixels (no RLE) to blue, green, red bytes
// in out, which holds 3 × width bytes. A row cut short by the end of the file
// converts the whole pixels it holds and leaves the rest of out as it was.
void ConvertBmpRow(const BmpHeaders& headers, std::span<const std::uint8_t> stored,
                   std::uint8_t* out);

} // namespace orva
