#pragma once

#include "core/picture/Bitmap24.h"

#include <string_view>

namespace orva {

// Writes text (digits, 'L' and 'R') into picture with its top left at x, y,
// each letter 5 × 7 blocks of scale × scale pixels, one block apart, in the
// colour B, G, R given.
void DrawChartText(TBitmap24& picture, int x, int y, int scale, std::string_view text,
                   const std::uint8_t (&colour)[3]);

// How wide DrawChartText makes text.
int ChartTextWidth(std::string_view text, int scale);

} // namespace orva
