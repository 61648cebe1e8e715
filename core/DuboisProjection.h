#pragma once

#include "DuboisFixedPoint.h"
#include "DuboisRowAvx512.h"
#include "GammaTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orva {

// Dubois's least-squares red/cyan projection (2001): each output channel is a
// weighted sum of all six input channels, taken in linear light, clipped and
// encoded back to sRGB. Rows are output red, green, blue; columns input red,
// green, blue.
using ProjectionMatrix = std::array<std::array<double, 3>, 3>;
extern const ProjectionMatrix DuboisLeft;
extern const ProjectionMatrix DuboisRight;

// The row kernels; every one gives the same bytes.
enum class DuboisKernel {
    // Plain C++: six look-ups of a byte's three weighted contributions per pixel.
    Portable,
    // 16 pixels a step in 512-bit registers, tables held in registers.
    Avx512,
};

// The kernels this processor runs, the portable one first.
std::vector<DuboisKernel> AvailableDuboisKernels();

class DuboisProjection {
public:
    // Uses the fastest kernel the processor runs unless told otherwise;
    // throws std::invalid_argument for a kernel it cannot run.
    explicit DuboisProjection(const GammaTable& gamma);
    DuboisProjection(const GammaTable& gamma, DuboisKernel kernel);

    // Writes count pixels to out from count pixels of each source row (B, G, R bytes).
    void MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                int count) const;

private:
    void mixRowPortable(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                        int count) const;

    DuboisFixedPoint fixed_;
    std::optional<DuboisRowAvx512> avx512_;
    // For the portable kernel: terms_[input][byte value][output byte] =
    // weight × linear light, so a pixel's sums take six look-ups.
    using Terms = std::array<std::int64_t, 3>;
    std::array<std::array<Terms, 256>, DuboisFixedPoint::Inputs> terms_{};
};

} // namespace orva
