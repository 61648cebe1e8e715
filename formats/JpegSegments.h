#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orva {

// One marker segment of a JPEG header: its marker byte (0xE1 for APP1 …) and
// its payload, the bytes after the two length bytes.
struct JpegSegment {
    std::uint8_t marker = 0;
    std::size_t payloadOffset = 0;
    std::span<const std::uint8_t> payload;
};

// The segments from the start-of-image marker up to the start of the scan.
// Stops quietly where the header is cut short or malformed: what it returns
// is whatever was whole before that point.
std::vector<JpegSegment> JpegHeaderSegments(std::span<const std::uint8_t> file);

// Where the JPEG image that starts at offset 0 ends: just past its
// end-of-image marker, or file.size() when there is none. Skips the header's
// segments so that a thumbnail inside one is not taken for the end.
std::size_t JpegImageEnd(std::span<const std::uint8_t> file);

} // namespace orva
