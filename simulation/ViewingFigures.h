#pragma once

#include "core/picture/Bitmap24.h"
#include "simulation/AnaglyphViewer.h"

namespace orva {

// Mean CIEDE2000 over the pixels, per eye, between what that eye sees of the
// anaglyph and its view shown without glasses.
struct ColourErrors {
    // The eye adapted to its filter (AnaglyphViewer's EyeView::adapted).
    PerEye adapted;
    // Against the display's own white.
    PerEye absolute;
};

// The views and the anaglyph must have one size (std::invalid_argument).
ColourErrors MeanColourErrors(const AnaglyphViewer& viewer, const TBitmap24& left,
                              const TBitmap24& right, const TBitmap24& anaglyph);

// How differently the eyes see a view that both should see alike: a method
// applied to one view given for both eyes, once the left view and once the
// right. The mean over both pictures' pixels of |Y left eye − Y right eye|,
// over the mean of both eyes' Y, each eye's Y relative to the display's
// white seen through its filter. The pictures must have one size.
double Rivalry(const AnaglyphViewer& viewer, const TBitmap24& fromLeftTwice,
               const TBitmap24& fromRightTwice);

// The mean luminance each eye sees of the anaglyph, relative to the
// display's white seen through its filter.
PerEye MeanLuminance(const AnaglyphViewer& viewer, const TBitmap24& anaglyph);

// What one eye sees of the anaglyph, as a grey picture: its luminance
// relative to the display's white through its filter, sRGB-encoded.
TBitmap24 SeenByEye(const AnaglyphViewer& viewer, Eye eye, const TBitmap24& anaglyph);

} // namespace orva
