#pragma once

#include "core/picture/Bitmap24.h"
#include "formats/MpoDecoder.h"

#include <string>

namespace orva {

// Reads a BMP, PNG or JPEG file, told apart by their first bytes rather than
// by the name; a JPEG is turned upright by its EXIF orientation. Throws
// LoadError for BMP files and for files that cannot be opened, FormatError
// for the others; either names the file.
TBitmap24 ReadPictureFile(const std::string& path);

// Both views of an MPO file, left first. Throws LoadError or FormatError naming the file.
StereoViews ReadMpoFile(const std::string& path);

enum class PictureFileFormat { Bmp, Png };

// Writes picture in the given format through a temporary file. Throws WriteError.
void WritePictureFile(const TBitmap24& picture, const std::string& path, PictureFileFormat format);

// PNG for a name ending in ".png" (any letter case), BMP otherwise.
PictureFileFormat FormatForName(const std::string& path);

// Whether a name ends in ".mpo", in any letter case.
bool IsMpoName(const std::string& path);

} // namespace orva
