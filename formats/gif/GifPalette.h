#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace orva {

// A colour as pictures store it: blue, green, red.
using PaletteColour = std::array<std::uint8_t, 3>;

// At most count colours (count 1..256) that stand for the colours of sample
// well: median cut (the box of colours with the largest squared error split
// at the median of its widest channel, until there are count boxes or no box
// holds two colours), each box's mean refined by a few rounds of k-means.
// Every colour the sample holds once it has count or fewer is in the palette.
std::vector<PaletteColour> ChoosePalette(std::vector<PaletteColour> sample, std::size_t count);

// The index of the nearest colour of a palette (squared distance in blue,
// green, red; the first of equals), found among the few colours that can be
// nearest anywhere in the colour's cell of 8 × 8 × 8 values, which are
// worked out once per cell when first needed.
class PaletteLookup {
public:
    explicit PaletteLookup(std::span<const PaletteColour> palette);

    std::uint8_t Nearest(const PaletteColour& colour);

private:
    std::span<const PaletteColour> palette_;
    // Where each cell's candidates start in candidates_, -1 before they are
    // worked out, and how many there are.
    std::vector<std::int32_t> cellStart_;
    std::vector<std::uint16_t> cellCount_;
    std::vector<std::uint8_t> candidates_;
};

} // namespace orva
