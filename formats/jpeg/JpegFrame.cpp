/*
 * Reads a frame header's payload in two passes, since a component's size depends on the largest
 * sampling factors among all of them.
 */
#include "formats/jpeg/JpegFrame.h"

#include "formats/HeaderClaims.h"

#include <algorithm>

namespace orva {

std::optional<JpegFrame> ReadJpegFrame(std::span<const std::uint8_t> payload)
{
    // The count is read only once six bytes are known to be there; three components need 15.
    if (payload.size() < 6 || payload.size() < 6 + 3 * std::size_t{payload[5]})
        return std::nullopt;
    JpegFrame frame;
    frame.height = BigEndian(payload.subspan(1, 2));
    frame.width = BigEndian(payload.subspan(3, 2));
    const std::size_t count = payload[5];
    const auto across = [&](std::size_t c) { return std::uint64_t{payload[7 + 3 * c]} >> 4; };
    const auto down = [&](std::size_t c) { return std::uint64_t{payload[7 + 3 * c]} & 15; };
    std::uint64_t mostAcross = 0, mostDown = 0;
    for (std::size_t c = 0; c < count; ++c) {
        mostAcross = std::max(mostAcross, across(c));
        mostDown = std::max(mostDown, down(c));
    }
    if (frame.width == 0 || frame.height == 0 || count == 0 || mostAcross == 0 || mostDown == 0)
        return std::nullopt;
    for (std::size_t c = 0; c < count; ++c) {
        // Both divisions round up: at 101 x 50, a component sampled 1 x 1 beside a largest 2 x 2
        // is 51 x 25, so 7 x 4 = 28 blocks.
        const std::uint64_t width = (frame.width * across(c) + mostAcross - 1) / mostAcross;
        const std::uint64_t height = (frame.height * down(c) + mostDown - 1) / mostDown;
        frame.components.push_back({payload[6 + 3 * c], ((width + 7) / 8) * ((height + 7) / 8)});
    }
    return frame;
}

} // namespace orva
