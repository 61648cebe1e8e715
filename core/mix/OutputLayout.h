#pragma once

namespace orva {

// How the result holds the two views: mixed into one anaglyph, placed
// beside or above each other as they are, at full size or squeezed to the
// size of one view as 3-D televisions take them, or shown in turn.
enum class OutputLayout {
    Anaglyph,
    SideBySide,     // left view on the left
    CrossEyed,      // right view on the left
    OverUnder,      // left view on top
    HalfSideBySide, // side by side, each view at half width
    HalfOverUnder,  // over-under, each view at half height
    Wiggle,         // the views one after the other, again and again (an animated GIF)
};

} // namespace orva
