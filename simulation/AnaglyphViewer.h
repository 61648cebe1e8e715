#pragma once

#include "simulation/Cielab.h"
#include "simulation/DisplayThroughGlasses.h"

namespace orva {

enum class Eye { Left, Right };

struct PerEye {
    double left = 0;
    double right = 0;
};

// What one eye receives from one displayed pixel.
struct EyeView {
    Xyz xyz;
    // Against the display's white seen through the same filter: the eye
    // adapted to its filter, as the anaglyph papers judge it.
    Lab adapted;
    // Against the display's own white.
    Lab absolute;
};

// A display seen through a pair of glasses: what each eye sees of a pixel,
// and how that pixel of a view looks without glasses. Pixels are linear
// drive levels (sRGB decoded), 0..1.
class AnaglyphViewer {
public:
    explicit AnaglyphViewer(const DisplayThroughGlasses& data);

    EyeView Seen(Eye eye, const LinearRgb& displayed) const;

    // A view's pixel shown without glasses, against the display's white:
    // what Seen is compared with.
    Lab Intended(const LinearRgb& view) const;

    // The luminance eye sees, 1 for the display's white through its filter.
    double RelativeLuminance(Eye eye, const LinearRgb& displayed) const;

    const Xyz& WhiteSeen(Eye eye) const { return eye == Eye::Left ? leftWhite_ : rightWhite_; }
    const DisplayThroughGlasses& Data() const { return data_; }

private:
    const Matrix3& filtered(Eye eye) const { return eye == Eye::Left ? data_.left : data_.right; }

    DisplayThroughGlasses data_;
    Xyz displayWhite_;
    Xyz leftWhite_;
    Xyz rightWhite_;
};

} // namespace orva
