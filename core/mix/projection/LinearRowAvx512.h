#pragma once

#include "core/mix/projection/LinearFixedPoint.h"

#include <cstdint>

namespace orva {

// MixLinearRowAvx512 is exact for a matrix whose rows each add up, in absolute
// value, lift included, to at most this. With A the sum of an output
// channel's absolute weights and its lift × 2^16 (at most 127 × 2^16 + 4 once
// rounded), its 32-bit lanes hold at most
// 256 A + 392449 < 2^31 in size: the high sum 128 Σ w + Σ high × (linear −
// 32768) at most 256 A + 6 × 2^15, the low sum over 2^8 at most 6 × 255 × 2^7
// + 1. Each weight's high half, at most A / 256 + 1, fits its 16-bit lane.
// Stated on every processor, so that a matrix is checked against it wherever
// it is built.
inline constexpr double Avx512CoefficientSumLimit = 127;

#if defined(__x86_64__)

// Whether this processor and its operating system run MixLinearRowAvx512:
// AVX-512 F, BW and VBMI.
bool CanRunLinearRowAvx512();

// A linear projection of count pixels, 16 a step in 512-bit registers, giving
// the bytes LinearFixedPoint defines. Byte permutes over 256-entry tables held
// in registers stand in for every look-up: memory holds only the pixels.
// Call only where CanRunLinearRowAvx512(), for a matrix within
// Avx512CoefficientSumLimit.
void MixLinearRowAvx512(const LinearFixedPoint& fixed, const std::uint8_t* left,
                        const std::uint8_t* right, std::uint8_t* out, int count);

#endif

} // namespace orva
