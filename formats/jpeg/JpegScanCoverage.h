#pragma once

#include "formats/jpeg/JpegFrame.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace orva {

// Follows the scans of a JPEG file that libjpeg decodes into coefficients
// of the whole picture (a progressive file, or one whose components come in
// scans of their own), to tell before that memory is taken whether the file
// can fill it: whether every coefficient of every component comes to full
// precision, each scan holding at least the data its blocks take.
class JpegScanCoverage {
public:
    // frameMarker: the frame's start-of-frame marker. The scans of a frame
    // that is not progressive carry every coefficient of their components;
    // an arithmetic coder may spend less than a bit on a block, so the data
    // of its scans is not counted.
    JpegScanCoverage(const JpegFrame& frame, std::uint8_t frameMarker);

    // One scan: its header's payload (component count, the components, the
    // first and last coefficient, the precision before and after) and the
    // bytes of entropy-coded data that follow it. A header that does not
    // add up adds nothing.
    void Add(std::span<const std::uint8_t> header, std::uint64_t dataBytes);

    bool Complete() const;

private:
    struct Component {
        JpegComponent component;
        // The point transform of the last scan of each coefficient, as
        // libjpeg keeps it: 0 is full precision, -1 not yet scanned.
        std::array<int, 64> lastShift;
    };
    std::vector<Component> components_;
    bool progressive_;
    bool arithmetic_;
    bool cutShort_ = false;
};

} // namespace orva
