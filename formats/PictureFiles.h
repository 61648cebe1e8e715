#pragma once

#include "core/files/SafeFileWriter.h"
#include "core/picture/Bitmap24.h"
#include "core/picture/RowSink.h"
#include "formats/JpegRowSink.h"
#include "formats/MpoDecoder.h"

#include <memory>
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

// The check ReadPictureFile makes of a regular file's first bytes (its head)
// and size before reading on, for readers that take the rows from the file:
// throws FormatError for a claim the file cannot hold or a file of no known
// kind; returns the bytes the claimed picture can use.
std::uint64_t CheckPictureClaim(std::span<const std::uint8_t> head, std::uint64_t size);
StereoViews DecodeMpoBytes(std::span<const std::uint8_t> bytes);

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
