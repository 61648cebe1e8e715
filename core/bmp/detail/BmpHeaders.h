#pragma once

#include "core/bmp/BmpLayout.h"
#include "core/bmp/detail/ChannelMask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace orva {

// Colour table as blue, green, red triples, always 256 entries: entries the
// file does not hold are black, so any index of up to 8 bits can be looked up.
using BmpPalette = std::array<std::array<std::uint8_t, 3>, 256>;

// Writes the colour of a palette index to out as blue, green, red bytes.
inline void PutPaletteColour(const BmpPalette& palette, unsigned index, std::uint8_t* out)
{
    std::copy_n(palette[index].begin(), 3, out);
}

// Everything the pixel decoders need from the headers of a BMP file.
struct BmpHeaders {
    BmpLayout layout;
    BmpPalette palette{};
    // Red, green and blue channels of 16- and 32-bit pixels (the file's masks or the defaults).
    std::array<ChannelMask, 3> channels{};
};

// Most pixels an RLE picture may claim, below the limit of every picture: a
// few RLE bytes can describe a huge picture.
inline constexpr std::uint64_t MaxRleBmpPixels = std::uint64_t(64) << 20;

// Reads and checks the file header, information header, bit-field masks and
// colour table at the start of file. Throws LoadError.
BmpHeaders ParseBmpHeaders(std::span<const std::uint8_t> file);

} // namespace orva
