#pragma once

#include "core/mix/GammaTable.h"
#include "core/mix/dubois/DuboisFixedPoint.h"
#include "core/mix/dubois/DuboisRowPortable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orva {

// The row kernels; every one gives the same bytes.
enum class DuboisKernel {
    // Plain C++, table look-ups.
    Portable,
    // 16 pixels a step in 512-bit registers, every table held in registers;
    // x86-64 with AVX-512 F, BW and VBMI.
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
    DuboisFixedPoint fixed_;
    DuboisKernel kernel_;
    // Built only for the portable kernel.
    std::optional<DuboisRowPortable> portable_;
};

} // namespace orva
