#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orva {

// One component of a JPEG frame: its id, as scan headers name it, and how
// many 8 × 8 blocks of coefficients it has.
struct JpegComponent {
    std::uint8_t id = 0;
    std::uint64_t blocks = 0;
};

struct JpegFrame {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::vector<JpegComponent> components;
};

// The picture's size and its components, from the payload of a frame
// header: precision, height, width, component count, then per component its
// id, sampling factors (horizontal << 4 | vertical) and table. Nothing when
// the payload is cut short or says no size (a zero side, no component, a
// zero sampling factor).
std::optional<JpegFrame> ReadJpegFrame(std::span<const std::uint8_t> payload);

} // namespace orva
