#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orva {

// What a PNG or JPEG header claims, checked before anything is decoded, so
// that a few bytes never cost the memory of the picture they claim. Both
// take the start of a file (its header included) and, when known, the whole
// file's size; both refuse with a FormatError a picture over the pixel limit
// and a file too short to hold the claimed picture however well compressed
// it was. They return how many bytes the claimed picture can use at most (a
// generous bound that allows for metadata), or head's size when the header
// is not whole or not valid, which the decoder then reports.
std::uint64_t PngFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t> size);
std::uint64_t JpegFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t> size);

} // namespace orva
