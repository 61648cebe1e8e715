#pragma once

#include "core/picture/RowSource.h"
#include "formats/PictureInput.h"
#include "formats/PictureSize.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace orva {

// What the table of formats knows of JPEG files.

// Whether a file's first bytes start a JPEG: the start-of-image marker and
// the 0xFF of the next marker.
bool IsJpegHead(std::span<const std::uint8_t> head);

// The size the frame header claims, or nothing when head ends before it.
std::optional<PictureSize> JpegClaimedSize(std::span<const std::uint8_t> head);

// How many bytes a file of size bytes (when known) can use for the picture
// that a frame header's payload claims, or nothing when it claims no size.
// Throws FormatError when the file is too short for the claim, or the claim
// beyond the pixel limit. Huffman-coded data spends at least a bit on every
// block of every component; arithmetic-coded data gets eight times that room.
std::optional<std::uint64_t> JpegFrameBound(std::uint8_t marker,
                                            std::span<const std::uint8_t> payload,
                                            std::optional<std::uint64_t> size);

// As PngFileBound, by JpegFrameBound, for the frame header libjpeg will
// take when it lies in head.
std::uint64_t JpegFileBound(std::span<const std::uint8_t> head, std::optional<std::uint64_t> size);

// The rows of a JPEG file, turned upright by its EXIF orientation: decoded as
// they are read when it is stored upright, else decoded whole and turned.
std::unique_ptr<RowSource> OpenJpegRows(PictureInput input);

} // namespace orva
