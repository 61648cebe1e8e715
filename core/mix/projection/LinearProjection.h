#pragma once

#include "core/mix/GammaTable.h"
#include "core/mix/projection/LinearFixedPoint.h"
#include "core/mix/projection/LinearRowPortable.h"
#include "core/mix/projection/ProjectionKernels.h"
#include "core/mix/projection/ProjectionMatrix.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orva {

// A ProjectionMatrix applied to rows: each output channel's linear light is
// the weighted sum of the six input channels' linear light, lifted by its
// ChannelLift, clipped and encoded back to sRGB, then passed through the tone
// curve.
class LinearProjection {
public:
    // Uses the fastest kernel the processor runs unless told otherwise.
    // Throws std::invalid_argument, saying why, for a matrix beyond the range
    // of any kernel, whether this processor runs it or not, so that a matrix
    // mixes alike everywhere; and for a kernel the processor cannot run.
    LinearProjection(const GammaTable& gamma, const ProjectionMatrix& matrix,
                     const ChannelLift& lift = {});
    LinearProjection(const GammaTable& gamma, const ProjectionMatrix& matrix, LinearKernel kernel,
                     const ChannelLift& lift = {});

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    LinearFixedPoint fixed_;
    LinearKernel kernel_;
    // Built only for the portable kernel.
    std::optional<LinearRowPortable> portable_;
};

} // namespace orva
