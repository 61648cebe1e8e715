#pragma once

#include "core/picture/PictureMetadata.h"
#include "formats/jpeg/JpegSegments.h"

#include <cstdint>
#include <vector>

namespace orva {

// What the mixer reads of a JPEG file itself, before libjpeg decodes it.
struct JpegHeader {
    // The frame header libjpeg takes, when one comes before the first scan:
    // its marker and payload.
    std::uint8_t frameMarker = 0;
    std::vector<std::uint8_t> frame;
    // The first EXIF block and the ICC profile put together from its chunks.
    PictureMetadata metadata;
    // Whether the file can fill what libjpeg takes for it: false only for a
    // file decoded into coefficients of the whole picture whose scans leave
    // some coefficient short, or hold less data than their blocks take.
    bool scansComplete = true;
};

// Walks the header of the JPEG file that bytesAt gives, and, where libjpeg
// will decode it into coefficients of the whole picture, its scans. Of the
// segments it keeps only the frame header, the first EXIF block (64 KiB at
// most) and one chunk of each number of the ICC profile (16 MiB at most).
// Throws FormatError when more than MetadataAllowance bytes of segments come
// before the first scan.
JpegHeader ReadJpegHeader(const JpegBytesAt& bytesAt);

} // namespace orva
