#pragma once

#include "tests/support/TestPictures.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orva::testing_support {

using Bytes = std::vector<std::uint8_t>;

inline void PutU16(Bytes& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void PutU32(Bytes& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The fields of a tiny BMP file; the defaults make a valid 1 × 1 24-bit one.
struct BmpFields {
    std::uint32_t headerSize = 40; // 12 core, 16 or 64 OS/2 2.x, 40 and up Windows
    std::int32_t width = 1;
    std::int32_t height = 1; // negative: rows stored top-down
    std::uint16_t planes = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;    // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields, 6 with alpha
    std::uint32_t coloursUsed = 0;    // 0: the full table for the depth
    std::vector<std::uint32_t> masks; // after a 40-byte header, inside larger ones
    std::vector<Bgr> palette;         // 3-byte entries after a core header, 4-byte otherwise
    std::uint32_t gap = 0;            // unused bytes between the tables and the pixel data
    Bytes pixels{0, 0, 0, 0};         // the stored rows, exactly as given
    std::optional<std::uint32_t> pixelDataOffset; // default: where the pixels follow
};

inline Bytes MakeBmp(const BmpFields& f)
{
    Bytes header;
    PutU32(header, f.headerSize);
    if (f.headerSize == 12) {
        PutU16(header, f.width);
        PutU16(header, f.height);
        PutU16(header, f.planes);
        PutU16(header, f.bitsPerPixel);
    } else {
        PutU32(header, f.width);
        PutU32(header, f.height);
        PutU16(header, f.planes);
        PutU16(header, f.bitsPerPixel);
        PutU32(header, f.compression);
        PutU32(header, static_cast<std::uint32_t>(f.pixels.size())); // image size
        PutU32(header, 2835);                                        // 72 dpi across
        PutU32(header, 2835);                                        // and down
        PutU32(header, f.coloursUsed);
        PutU32(header, 0); // important colours
        if (f.headerSize > 40)
            for (std::uint32_t mask : f.masks)
                PutU32(header, mask);
        header.resize(f.headerSize); // cuts a short OS/2 2.x header after its last field
    }
    Bytes tables;
    if (f.headerSize == 40)
        for (std::uint32_t mask : f.masks)
            PutU32(tables, mask);
    for (const Bgr& entry : f.palette) {
        tables.insert(tables.end(), {entry.b, entry.g, entry.r});
        if (f.headerSize != 12)
            tables.push_back(0);
    }
    const std::uint32_t offset = f.pixelDataOffset.value_or(
        static_cast<std::uint32_t>(14 + header.size() + tables.size() + f.gap));

    Bytes file{'B', 'M'};
    PutU32(file, static_cast<std::uint32_t>(14 + header.size() + tables.size() + f.gap +
                                            f.pixels.size())); // file size
    PutU32(file, 0);                                           // two reserved fields
    PutU32(file, offset);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), tables.begin(), tables.end());
    file.insert(file.end(), f.gap, 0xEE);
    file.insert(file.end(), f.pixels.begin(), f.pixels.end());
    return file;
}

} // namespace orva::testing_support
