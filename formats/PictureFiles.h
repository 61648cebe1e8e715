#pragma once

#include "core/files/SafeFileWriter.h"
#include "core/picture/Bitmap24.h"
#include "core/picture/RowSink.h"
#include "formats/JpegRowSink.h"
#include "formats/MpoDecoder.h"

#include <memory>

#include <string>

namespace orva {

// Reads a BMP, PNG or JPEG file, told apart by their first bytes rather than
// by the name; a JPEG is turned upright by its EXIF orientation. Throws
// LoadError for BMP files and for files that cannot be opened, FormatError
// for the others; either names the file.
TBitmap24 ReadPictureFile(const std::string& path);

// Both views of an MPO file, left first. Throws LoadError or FormatError naming the file.
StereoViews ReadMpoFile(const std::string& path);

enum class PictureFileFormat { Bmp, Png, Jpeg };

// The writer of a file of the given format into file; jpeg matters for JPEG only.
std::unique_ptr<RowSink> MakeRowSink(PictureFileFormat format, SafeFileWriter& file,
                                     const JpegSettings& jpeg);

// Writes picture in the given format through a temporary file, the bytes a
// streamed mix writes. Throws WriteError.
void WritePictureFile(const TBitmap24& picture, const std::string& path, PictureFileFormat format,
                      const JpegSettings& jpeg = {});

// PNG for a name ending in ".png", JPEG for ".jpg" or ".jpeg" (any letter
// case), BMP otherwise.
PictureFileFormat FormatForName(const std::string& path);

// The extension a file of the format gets: ".bmp", ".png" or ".jpg".
std::string ExtensionOf(PictureFileFormat format);

// Whether a name ends in ".mpo", in any letter case.
bool IsMpoName(const std::string& path);

} // namespace orva
