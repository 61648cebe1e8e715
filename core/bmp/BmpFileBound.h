#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orva {

// How many bytes of a BMP file its headers can use at most: the pixel data's
// end for plain rows, a generous bound on the longest encoding for RLE data,
// and just the head itself when the headers are not valid (decoding the head
// then reports why). Bytes beyond never change the picture. head is the start
// of the file, at least up to the end of its colour table; size is unused, as
// the reader itself checks how much of the pixel data is present.
std::uint64_t BmpFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t> size);

} // namespace orva
