#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orva {

// A JPEG result's mark: an XMP packet in an APP1 segment whose creator tool
// is the mixer.

// The APP1 payload that holds the mark: the XMP signature and the packet.
std::vector<std::uint8_t> JpegMarkPayload();

// Whether the JPEG header in head holds such a segment.
bool JpegMadeByMixer(const std::string& path, std::span<const std::uint8_t> head);

} // namespace orva
