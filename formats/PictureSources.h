#pragma once

#include "core/picture/RowSource.h"

#include <memory>
#include <string>

namespace orva {

// The rows of a BMP, PNG or JPEG file, told apart by their first bytes: read
// from the file as they are needed where the file allows it (a BMP stored
// bottom-up, a PNG not interlaced, an upright JPEG), else from the picture
// read whole. Errors name the file: LoadError for BMP files and files that
// cannot be opened, FormatError for the others.
std::unique_ptr<RowSource> OpenPictureRows(const std::string& path);

struct StereoRows {
    std::unique_ptr<RowSource> left;
    std::unique_ptr<RowSource> right;
};

// Both views of an MPO file, left first, each decoded as it is read when the
// file's MP index finds the second one and both are upright.
StereoRows OpenMpoRows(const std::string& path);

} // namespace orva
