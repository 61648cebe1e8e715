#pragma once

#include <cstddef>
#include <cstdint>

namespace orva {

// How the pixel data of a BMP file is stored, after its headers were checked.
enum class BmpCompression {
    None,      // plain rows; 16 and 32 bits use the default masks
    BitFields, // plain rows of 16 or 32 bits with channel masks from the file
    Rle8,
    Rle4,
};

inline bool IsRunLength(BmpCompression compression)
{
    return compression == BmpCompression::Rle8 || compression == BmpCompression::Rle4;
}

struct BmpLayout {
    int width = 0;
    int height = 0; // always positive; topDown says in which order rows are stored
    bool topDown = false;
    int bitsPerPixel = 0; // 1, 2, 4, 8, 16, 24 or 32
    BmpCompression compression = BmpCompression::None;
    std::uint32_t pixelDataOffset = 0; // from the start of the file
    // Bytes per stored row, padded to a multiple of 4; 0 for RLE data, whose
    // rows have no fixed length.
    std::size_t rowStride = 0;
};

} // namespace orva
