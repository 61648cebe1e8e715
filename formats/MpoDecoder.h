#pragma once

#include "core/picture/Bitmap24.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace orva {

struct StereoViews {
    TBitmap24 left;
    TBitmap24 right;
};

// Where the second image of a multi-picture (MPO) file starts: from the MP
// index in the first image's APP2 "MPF" segment, or else just after the first
// image's end. Throws FormatError when there is no second image.
std::size_t SecondImageOffset(std::span<const std::uint8_t> file);

// Where the MP index in the first image's APP2 "MPF" segment puts the second
// image, when it has one; the first bytes of the file are enough. Not checked
// to start an image.
std::optional<std::size_t> IndexedSecondImage(std::span<const std::uint8_t> file);

// The two views of a stereo MPO file, left first as stereo cameras store
// them, each turned upright by its own EXIF orientation. Throws FormatError.
StereoViews DecodeMpo(std::span<const std::uint8_t> file);

} // namespace orva
