#include "core/bmp/detail/BmpVariant.h"

#include "core/files/LoadError.h"

#include <string>

namespace orva {
namespace {

// The compression field's values as the BMP format defines them.
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
constexpr std::uint32_t BiBitFields = 3; // Huffman 1D in OS/2 2.x headers
constexpr std::uint32_t BiJpeg = 4;      // RLE24 in OS/2 2.x headers
constexpr std::uint32_t BiPng = 5;
constexpr std::uint32_t BiAlphaBitFields = 6;

[[noreturn]] void unsupported(const std::string& detail)
{
    throw LoadError(LoadErrorKind::Unsupported, detail);
}

BmpCompression compressionOf(BmpHeaderKind kind, std::uint32_t compression)
{
    switch (compression) {
    case BiRgb:
        return BmpCompression::None;
    case BiRle8:
        return BmpCompression::Rle8;
    case BiRle4:
        return BmpCompression::Rle4;
    case BiBitFields:
        if (kind == BmpHeaderKind::Os2)
            unsupported("Huffman-compressed pixel data");
        return BmpCompression::BitFields;
    case BiJpeg:
        unsupported(kind == BmpHeaderKind::Os2 ? "RLE24 compression"
                                               : "JPEG-compressed pixel data");
    case BiPng:
        unsupported("PNG-compressed pixel data");
    case BiAlphaBitFields:
        // The alpha mask is read past: the picture has no alpha channel.
        return BmpCompression::BitFields;
    }
    unsupported("compression type " + std::to_string(compression));
}

bool fitsDepth(BmpCompression compression, int bitsPerPixel)
{
    switch (compression) {
    case BmpCompression::None:
        return true;
    case BmpCompression::BitFields:
        return bitsPerPixel == 16 || bitsPerPixel == 32;
    case BmpCompression::Rle8:
        return bitsPerPixel == 8;
    case BmpCompression::Rle4:
        return bitsPerPixel == 4;
    }
    return false;
}

const char* nameOf(BmpCompression compression)
{
    switch (compression) {
    case BmpCompression::None:
        return "uncompressed";
    case BmpCompression::BitFields:
        return "bit-field";
    case BmpCompression::Rle8:
        return "RLE8";
    case BmpCompression::Rle4:
        return "RLE4";
    }
    return "";
}

} // namespace

BmpHeaderKind BmpHeaderKindOf(std::uint32_t headerSize)
{
    switch (headerSize) {
    case 12:
        return BmpHeaderKind::Core;
    case 16:
    case 64:
        return BmpHeaderKind::Os2;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        return BmpHeaderKind::Windows;
    }
    unsupported("information header of " + std::to_string(headerSize) + " bytes");
}

BmpCompression CheckBmpVariant(BmpHeaderKind kind, int bitsPerPixel, std::uint32_t compression,
                               bool topDown)
{
    // The compression is named first: JPEG and PNG data come with a bit count of 0.
    const BmpCompression read = compressionOf(kind, compression);
    switch (bitsPerPixel) {
    case 1:
    case 2: // Windows CE palette pictures
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        unsupported(std::to_string(bitsPerPixel) + " bits per pixel");
    }
    if (!fitsDepth(read, bitsPerPixel))
        unsupported(std::string(nameOf(read)) + " compression at " + std::to_string(bitsPerPixel) +
                    " bits per pixel");
    // RLE data is bottom-up by definition; a negative height there is invalid.
    if (topDown && IsRunLength(read))
        unsupported("top-down rows with RLE compression");
    return read;
}

} // namespace orva
