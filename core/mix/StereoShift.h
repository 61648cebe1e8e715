#pragma once

#include <cstdint>

namespace orva {

// Offsets at which the two source pictures are sampled, and the margins that
// keep every sample inside them. The result pixel at loop position (x, y)
// takes the left picture at (x − LeftX, y − LeftY) and the right picture at
// (x + RightX, y + RightY).
struct TStereoShift {
    std::int32_t LeftX = 0;
    std::int32_t RightX = 0;
    std::int32_t LeftY = 0;
    std::int32_t RightY = 0;
    std::int32_t MarginX = 0;
    std::int32_t MarginY = 0;

    friend bool operator==(const TStereoShift&, const TStereoShift&) = default;
};

// Splits depth d between the two pictures horizontally and up/down u vertically.
TStereoShift SplitShift(std::int32_t d, std::int32_t u);

// The result size for a common source size; below 1 on an axis when the
// margin reaches half the source size. Computed in 64 bits so that no
// margin can overflow it.
struct ResultSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool empty() const { return width < 1 || height < 1; }
};
ResultSize StereoSize(std::int32_t imgWidth, std::int32_t imgHeight, const TStereoShift& shift);

} // namespace orva
