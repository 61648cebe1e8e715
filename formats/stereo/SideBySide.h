#pragma once

#include "core/picture/Bitmap24.h"
#include "formats/stereo/StereoViews.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva {

// How one picture holds both views.
enum class StereoLayout {
    SideBySide, // left view on the left
    CrossEyed,  // right view on the left, for viewing cross-eyed; JPS files
    OverUnder,  // left view on top
};

// A word that names how one picture holds both views: what --layout takes,
// and what stereo cameras, 3-D TVs and video players end a file's name with.
struct StereoLayoutWord {
    std::string_view word;
    StereoLayout layout;
    // "h" and "half" mark views stored at half their width (height).
    bool squeezed;
    // Whether --help and refusals name it; the others are taken as well.
    bool listed = false;
};

// Every word, the listed ones first.
std::span<const StereoLayoutWord> StereoLayoutWords();

// The longest word that ends stem (a file name without its extension, in any
// letter case) after one of "._- " and something before it, as x.left-right
// or x_half-sbs do; nullptr when it ends in none.
const StereoLayoutWord* LayoutWordEnding(std::string_view stem);

// The listed word that names a layout: "sbs", "cross" or "over-under".
std::string LayoutName(StereoLayout layout);

// Throws FormatError, naming the layout, when a picture of this size cannot
// be cut into two views of equal size.
void CheckSplittable(int width, int height, StereoLayout layout);

// Cuts a side-by-side picture into its two views. A squeezed picture holds
// each view at half its width (half its height for over-under); each view is
// stretched back to full size as StretchRowAcross says (columns alike).
// Throws FormatError when the picture cannot be split into two equal views.
StereoViews SplitStereoPicture(const TBitmap24& picture, StereoLayout layout, bool squeezed);

// Doubles a row of width pixels into full, 2 × width pixels: new pixel 2i
// lies a quarter of a source pixel left of source pixel i's centre, 2i + 1 a
// quarter right, so each is (3 × pixel i + its neighbour on that side + 2) / 4,
// linear interpolation with the pixel centres kept in place; the edge pixel
// stands in for the neighbour beyond the edge.
void StretchRowAcross(const std::uint8_t* half, int width, std::uint8_t* full);

} // namespace orva
