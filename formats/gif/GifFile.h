#pragma once

#include "formats/gif/GifPalette.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orva {

// The parts of an animated GIF (GIF89a) whose frames each fill the whole
// picture and share one global colour table; each frame's image data comes
// from GifLzwEncoder.

// Most pixels a GIF picture has a side.
inline constexpr int LargestGifSide = 65535;

// The header, the logical screen of width × height pixels with palette (at
// most 256 colours, padded to 256) as its global colour table, and the
// NETSCAPE2.0 application extension that repeats the frames for ever, and a
// comment extension holding the mixer's result mark.
std::vector<std::uint8_t> GifStart(int width, int height, std::span<const PaletteColour> palette);

// Whether the extensions before the first frame in head start with a comment
// that is the mixer's mark.
bool GifMadeByMixer(const std::string& path, std::span<const std::uint8_t> head);

// What comes before a frame's image data: its graphic control extension
// (shown for delay hundredths of a second, then left in place under the next)
// and its image descriptor (the whole picture, no colour table of its own).
std::vector<std::uint8_t> GifFrameStart(int width, int height, int delay);

// What ends the file.
inline constexpr std::uint8_t GifTrailer = 0x3B;

} // namespace orva
