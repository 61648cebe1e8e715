#pragma once

#if defined(__x86_64__)

#include "core/mix/dubois/DuboisFixedPoint.h"

#include <cstdint>

namespace orva {

// Whether this processor and its operating system run MixDuboisRowAvx512:
// AVX-512 F, BW and VBMI.
bool CanRunDuboisRowAvx512();

// Dubois's projection of count pixels, 16 a step in 512-bit registers, giving
// the bytes DuboisFixedPoint defines. Byte permutes over 256-entry tables held
// in registers stand in for every look-up: memory holds only the pixels.
// Call only where CanRunDuboisRowAvx512().
void MixDuboisRowAvx512(const DuboisFixedPoint& fixed, const std::uint8_t* left,
                        const std::uint8_t* right, std::uint8_t* out, int count);

} // namespace orva

#endif
