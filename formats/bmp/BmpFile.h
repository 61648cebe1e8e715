#pragma once

#include "core/files/SafeFileWriter.h"
#include "core/picture/RowSink.h"
#include "core/picture/RowSource.h"
#include "formats/PictureInput.h"
#include "formats/PictureSize.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace orva {

// What the table of formats knows of BMP files, which core/bmp reads.

// Whether a file's first bytes start a BMP: "BM".
bool IsBmpHead(std::span<const std::uint8_t> head);

// The size the headers claim, or nothing when they are not valid.
std::optional<PictureSize> BmpClaimedSize(std::span<const std::uint8_t> head);

// The rows of a BMP file: read straight from a regular file where they are
// stored as a stream can take them, else from the picture decoded whole.
// Throws LoadError naming the file.
std::unique_ptr<RowSource> OpenBmpRows(PictureInput input);

// The writer of a BMP result. A BMP has no field to say what made it, and
// the bytes of its headers are those every BMP writer gives, so its mark is
// the extended attribute "user.orva3d.made" of the file; a copy to where
// such attributes are not kept loses it.
std::unique_ptr<RowSink> MakeBmpSink(SafeFileWriter& file);
bool BmpMadeByMixer(const std::string& path, std::span<const std::uint8_t> head);

} // namespace orva
