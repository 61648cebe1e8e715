#pragma once

#include "core/picture/Bitmap24.h"
#include "simulation/AnaglyphViewer.h"

namespace orva {

// A pair for measuring the ghost of one view in the other eye: both views
// one grey, one of them with a white square in the middle third.
struct GhostTestPair {
    TBitmap24 plain;
    TBitmap24 withSquare;
};

// The pair on the grey nearest backgroundLinear (linear light, 0..1) that
// 8-bit sRGB stores.
GhostTestPair MakeGhostTestPair(double backgroundLinear);

// The ghost contrast that eye sees in an anaglyph of a GhostTestPair whose
// other view holds the square: (Y in the square − Y of the background) / Y of
// the background, each the mean luminance that eye sees there, away from the
// square's edges. Negative for a ghost darker than the background. Throws
// std::invalid_argument when anaglyph does not have the pair's size.
double GhostContrast(const AnaglyphViewer& viewer, Eye eye, const TBitmap24& anaglyph);

} // namespace orva
