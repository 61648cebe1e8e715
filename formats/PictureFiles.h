#pragma once

#include "core/picture/Bitmap24.h"
#include "formats/MpoDecoder.h"

#include <span>
#include <string>

namespace orva {

// Reads a BMP, PNG or JPEG file, told apart by their first bytes rather than
// by the name; a JPEG is turned upright by its EXIF orientation. The file is
// read no further than its header's claim can need. Throws LoadError for BMP
// files and for files that cannot be opened, FormatError for the others, and
// a FileError when the picture does not fit in memory; each names the file.
TBitmap24 ReadPictureFile(const std::string& path);

// Both views of an MPO file, left first. Throws as ReadPictureFile does.
StereoViews ReadMpoFile(const std::string& path);

// The reason given when a picture does not fit in memory.
inline constexpr const char* NotEnoughMemory = "not enough memory for a picture of this size";

// What the two above do with a file's bytes once read: the header's claim
// (each view's, for an MPO file) is checked against the number of bytes
// before anything is decoded. Throws LoadError or FormatError, with no file.
TBitmap24 DecodePictureBytes(std::span<const std::uint8_t> bytes);
StereoViews DecodeMpoBytes(std::span<const std::uint8_t> bytes);

enum class PictureFileFormat { Bmp, Png };

// Writes picture in the given format through a temporary file. Throws WriteError.
void WritePictureFile(const TBitmap24& picture, const std::string& path, PictureFileFormat format);

// PNG for a name ending in ".png" (any letter case), BMP otherwise.
PictureFileFormat FormatForName(const std::string& path);

// Whether a name ends in ".mpo", in any letter case.
bool IsMpoName(const std::string& path);

} // namespace orva
