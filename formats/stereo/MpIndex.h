#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orva {

// Where a stereo MPO file's two pictures lie, as its MP index tells it.
struct MpoPictures {
    std::uint32_t firstSize = 0;  // from its start-of-image marker to its end
    std::uint32_t secondSize = 0; // the same, of the picture that follows it
    // From the MP header of the first picture (its TIFF header, just after
    // "MPF\0") to the second picture's start-of-image marker.
    std::uint32_t secondOffset = 0;
};

// The bytes of an APP2 "MPF" payload before the MP header: "MPF\0".
inline constexpr std::size_t MpHeaderOffset = 4;
// The MP index's tag of its entries, 16 bytes a picture; an entry's offset
// field is its 8th to 11th byte.
inline constexpr std::uint16_t MpEntriesTag = 0xB002;
inline constexpr std::uint32_t MpEntryBytes = 16;
inline constexpr std::uint32_t MpEntryOffsetAt = 8;

// The first picture's APP2 payload, as stereo cameras write it: the MP index
// (format version 0100, two pictures, an entry for each: the first the
// representative picture, both of the multi-frame disparity type, JPEG), then
// the first picture's MP attributes. Big-endian. As long for any pictures, so
// that a placeholder can be overwritten once the sizes are known.
std::vector<std::uint8_t> MpIndexPayload(const MpoPictures& pictures);

// The second picture's APP2 payload: its MP attributes alone.
std::vector<std::uint8_t> MpSecondPicturePayload();

} // namespace orva
