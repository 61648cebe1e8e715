#include "simulation/AnaglyphViewer.h"

namespace orva {

AnaglyphViewer::AnaglyphViewer(const DisplayThroughGlasses& data)
    : data_(data), displayWhite_(RowSums(data.display)), leftWhite_(RowSums(data.left)),
      rightWhite_(RowSums(data.right))
{
}

EyeView AnaglyphViewer::Seen(Eye eye, const LinearRgb& displayed) const
{
    const Xyz xyz = Apply(filtered(eye), displayed);
    return {xyz, XyzToLab(xyz, WhiteSeen(eye)), XyzToLab(xyz, displayWhite_)};
}

Lab AnaglyphViewer::Intended(const LinearRgb& view) const
{
    return XyzToLab(Apply(data_.display, view), displayWhite_);
}

double AnaglyphViewer::RelativeLuminance(Eye eye, const LinearRgb& displayed) const
{
    return Apply(filtered(eye), displayed)[1] / WhiteSeen(eye)[1];
}

} // namespace orva
