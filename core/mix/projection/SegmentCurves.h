#pragma once

#include <array>
#include <cstdint>

namespace orva {

// Linear light 1 in the units of a SegmentCurve.
inline constexpr int CurveOne = 1 << 14;

// A curve over a byte value in 16 straight segments of 16 levels each: its
// value at v is start[v / 16] + (v % 16) × slope[v / 16], in linear light
// in units of 1 / CurveOne.
struct SegmentCurve {
    std::array<std::int16_t, 16> start{};
    std::array<std::int16_t, 16> slope{};

    constexpr int At(int v) const { return start[v >> 4] + (v & 15) * slope[v >> 4]; }

    friend bool operator==(const SegmentCurve&, const SegmentCurve&) = default;
};

// A projection of a stereo pixel's six channels to one pixel's three in
// which every input weighs through a curve of its own: the linear light of
// output channel c is the sum over the inputs i of curves[c][i] at input
// i's byte value. Rows are output red, green, blue; columns the left view's
// red, green and blue bytes, then the right view's.
using CurveProjectionSet = std::array<std::array<SegmentCurve, 6>, 3>;

} // namespace orva
