#pragma once

#include "core/mix/GammaTable.h"
#include "core/mix/projection/BucketEncoding.h"
#include "core/mix/projection/CurveRowPortable.h"
#include "core/mix/projection/LinearProjection.h"
#include "core/mix/projection/SegmentCurves.h"

#include <cstdint>
#include <optional>

namespace orva {

// A CurveProjectionSet applied to rows: each output channel's linear light,
// the sum of its six curves at the pixel's bytes, is clipped to 0..1,
// encoded to sRGB at the centre of its bucket of 1 / LinearOne
// (BucketEncoding, four buckets to a curve unit) and passed through the
// tone curve. Its kernels are chosen as LinearProjection's are, and give
// the same bytes.
class CurveProjection {
public:
    // Largest size of a curve's value, in curve units, that the kernels hold.
    static constexpr int ValueLimit = 1 << 15;

    // Uses the fastest kernel the processor runs unless told otherwise.
    // Throws std::invalid_argument for curves whose values reach
    // ValueLimit in size, and for a kernel the processor cannot run.
    CurveProjection(const GammaTable& gamma, const CurveProjectionSet& curves);
    CurveProjection(const GammaTable& gamma, const CurveProjectionSet& curves, LinearKernel kernel);

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    CurveProjectionSet curves_;
    BucketEncoding encoding_;
    LinearKernel kernel_;
    // Built only for the portable kernel.
    std::optional<CurveRowPortable> portable_;
};

} // namespace orva
