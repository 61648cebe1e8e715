#include "core/mix/projection/CurveProjection.h"

#include "core/mix/projection/CurveRowAvx512.h"

#include <cstdlib>
#include <stdexcept>

namespace orva {
namespace {

const CurveProjectionSet& checkedCurves(const CurveProjectionSet& curves)
{
    for (const auto& row : curves)
        for (const SegmentCurve& curve : row)
            for (int v = 0; v < 256; ++v)
                if (std::abs(curve.At(v)) >= CurveProjection::ValueLimit)
                    throw std::invalid_argument(
                        "A projection curve's values must stay below 2^15 in size.");
    return curves;
}

} // namespace

CurveProjection::CurveProjection(const GammaTable& gamma, const CurveProjectionSet& curves)
    : CurveProjection(gamma, curves, AvailableLinearKernels().back())
{
}

CurveProjection::CurveProjection(const GammaTable& gamma, const CurveProjectionSet& curves,
                                 LinearKernel kernel)
    : curves_(checkedCurves(curves)), encoding_(gamma), kernel_(kernel)
{
    RequireAvailable(kernel);
    if (kernel == LinearKernel::Portable)
        portable_.emplace(curves_, encoding_);
}

void CurveProjection::MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                             int count) const
{
#if defined(__x86_64__)
    if (kernel_ == LinearKernel::Avx512) {
        MixCurveRowAvx512(curves_, encoding_, left, right, out, count);
        return;
    }
#endif
    portable_->MixRow(left, right, out, count);
}

} // namespace orva
