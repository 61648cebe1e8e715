#pragma once

#include "formats/stereo/StereoViews.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace orva {

// Where the MP index in the first image's APP2 "MPF" segment puts the second
// image, when it has one; the first bytes of the file are enough. Not checked
// to start an image.
std::optional<std::size_t> IndexedSecondImage(std::span<const std::uint8_t> file);

// Whether a file's first bytes start a JPEG whose MP index names a second picture.
bool IsMpoHead(std::span<const std::uint8_t> head);

// Where the second image of a multi-picture (MPO) file starts: from the MP
// index, or else just after the first image's end. Throws FormatError when
// there is no second image.
std::size_t SecondImageOffset(std::span<const std::uint8_t> file);

// The two views of a stereo MPO file, left first as stereo cameras store
// them, each turned upright by its own EXIF orientation and read as
// OpenPictureRows reads a JPEG. Each view's claim is checked against the
// bytes it can have before anything is decoded; a file whose MP index does
// not find the second view is read whole to search for it. Errors name the
// file.
StereoRows OpenMpoRows(const std::string& path);

} // namespace orva
