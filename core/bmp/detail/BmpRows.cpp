/*
 * Converts stored BMP pixels of 1 to 32 bits to blue, green, red bytes, one row per call. The
 * entry point works out how many whole pixels the stored bytes hold, then hands over to a
 * converter for the bit depth. Those converters check no bounds themselves and rely on that count.
 * Palette and channel masks come ready from the parsed headers.
 */
#include "core/bmp/detail/BmpRows.h"

#include <algorithm>
#include <cstring>

namespace orva {
namespace {

void convertIndexed(const BmpHeaders& headers, std::span<const std::uint8_t> stored, int pixels,
                    std::uint8_t* out)
{
    const int bits = headers.layout.bitsPerPixel;
    if (bits == 8) {
        for (int x = 0; x < pixels; ++x)
            PutPaletteColour(headers.palette, stored[x], out + 3 * x);
        return;
    }
    // Pixels fill each byte from its most significant bits down.
    const unsigned indexMask = (1u << bits) - 1;
    for (int x = 0; x < pixels; ++x) {
        const std::size_t bit = std::size_t(x) * bits;
        // With 4 bits, pixel 1 starts at bit 4 and shifts by 8 - 4 - 4 = 0, giving the low half of
        // byte 0.
        const unsigned index = stored[bit / 8] >> (8 - bits - bit % 8) & indexMask;
        PutPaletteColour(headers.palette, index, out + 3 * x);
    }
}

void convertMasked16(const BmpHeaders& headers, std::span<const std::uint8_t> stored, int pixels,
                     std::uint8_t* out)
{
    const auto& [red, green, blue] = headers.channels;
    for (int x = 0; x < pixels; ++x) {
        const std::uint32_t pixel = stored[2 * x] | stored[2 * x + 1] << 8;
        out[3 * x] = blue(pixel);
        out[3 * x + 1] = green(pixel);
        out[3 * x + 2] = red(pixel);
    }
}

bool isPlainBgrx(const BmpHeaders& headers)
{
    const auto& [red, green, blue] = headers.channels;
    // With these masks the first three stored bytes already are blue, green and red at full 8-bit
    // range, so they can be copied unchanged.
    return red.mask() == 0x00FF0000 && green.mask() == 0x0000FF00 && blue.mask() == 0x000000FF;
}

void convertMasked32(const BmpHeaders& headers, std::span<const std::uint8_t> stored, int pixels,
                     std::uint8_t* out)
{
    if (isPlainBgrx(headers)) {
        for (int x = 0; x < pixels; ++x)
            std::memcpy(out + 3 * x, &stored[4 * x], 3);
        return;
    }
    const auto& [red, green, blue] = headers.channels;
    for (int x = 0; x < pixels; ++x) {
        const std::uint8_t* p = &stored[4 * x];
        // Each byte is widened before shifting; as a plain int, the top byte could be shifted into
        // the sign bit.
        const std::uint32_t pixel = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                    std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
        out[3 * x] = blue(pixel);
        out[3 * x + 1] = green(pixel);
        out[3 * x + 2] = red(pixel);
    }
}

} // namespace

void ConvertBmpRow(const BmpHeaders& headers, std::span<const std::uint8_t> stored,
                   std::uint8_t* out)
{
    const int bits = headers.layout.bitsPerPixel;
    // The width bound keeps row padding from being read as pixels; the size bound handles short
    // rows: 20 bytes at 24 bits hold 160 / 24 = 6 pixels.
    const int pixels =
        static_cast<int>(std::min<std::size_t>(headers.layout.width, stored.size() * 8 / bits));
    switch (bits) {
    case 24:
        std::memcpy(out, stored.data(), std::size_t(pixels) * 3);
        break;
    case 32:
        convertMasked32(headers, stored, pixels, out);
        break;
    case 16:
        convertMasked16(headers, stored, pixels, out);
        break;
    default:
        convertIndexed(headers, stored, pixels, out);
        break;
    }
}

} // namespace orva
