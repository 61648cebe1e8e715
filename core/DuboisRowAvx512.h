#pragma once

#include "DuboisFixedPoint.h"

#include <array>
#include <cstdint>

namespace orva {

// Whether this processor and its operating system run DuboisRowAvx512
// (AVX-512 F, BW and VBMI); always false off x86-64.
bool CanRunDuboisRowAvx512();

// The projection 16 pixels a step with 512-bit registers. No table look-up
// touches memory but the last: byte permutes over tables held in registers
// turn bytes into linear light, multiply-adds of 16-bit pairs weigh them, and
// one gather per output channel encodes. Gives the same bytes as the sums
// DuboisFixedPoint defines. Use only where CanRunDuboisRowAvx512().
class DuboisRowAvx512 {
public:
    explicit DuboisRowAvx512(const DuboisFixedPoint& fixed);

    // fixed is the one this kernel was made from; its encoding table stays
    // there rather than in a copy.
    void MixRow(const DuboisFixedPoint& fixed, const std::uint8_t* left,
                const std::uint8_t* right, std::uint8_t* out, int count) const;

private:
    // Linear light less 32768, so that it fits a signed 16-bit lane, split
    // into its low and high bytes: permutes look up bytes, not words.
    std::array<std::uint8_t, 256> linearLow_{};
    std::array<std::uint8_t, 256> linearHigh_{};
    // Each weight w split as 256 × high + low with low in 0..255, so that
    // both parts fit signed 16-bit lanes; weights over 0.5 do not.
    // [output byte][pair of inputs] as two 16-bit lanes of a 32-bit lane.
    std::array<std::array<std::uint32_t, 3>, 3> weightHighPairs_{};
    std::array<std::array<std::uint32_t, 3>, 3> weightLowPairs_{};
    // What the 32768 taken off each input adds back, in units of 256 × S.
    std::array<std::int32_t, 3> offset_{};
};

} // namespace orva
