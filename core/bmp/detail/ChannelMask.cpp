/*
 * Checks a colour mask once and prepares its shift, width and lookup table, so that extracting a
 * channel from each pixel stays cheap.
 */
#include "core/bmp/detail/ChannelMask.h"

#include "core/files/LoadError.h"

#include <bit>
#include <cstdio>
#include <string>

namespace orva {
namespace {

std::string hex(std::uint32_t mask)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", mask);
    return text;
}

} // namespace

std::uint8_t WidenChannel(std::uint32_t value, int bits)
{
    if (bits == 0)
        return 0;
    const std::uint64_t maximum = (std::uint64_t(1) << bits) - 1;
    // Adding half the divisor rounds to nearest: 16 of 5 bits gives (4080 + 15) / 31 = 132. The
    // product needs 64 bits for wide channels.
    return static_cast<std::uint8_t>((value * std::uint64_t(255) + maximum / 2) / maximum);
}

ChannelMask::ChannelMask(std::uint32_t mask, int bitsPerPixel) : mask_(mask)
{
    // An absent channel keeps shift 0 and reads as 0; counting its trailing zeros would give an
    // invalid shift of 32.
    if (mask == 0)
        return;
    shift_ = std::countr_zero(mask);
    const std::uint32_t run = mask >> shift_;
    // Adding 1 to an unbroken run clears all its bits: 0x1F & 0x20 is 0, but 0x5 & 0x6 is 4.
    if ((run & (run + 1)) != 0)
        throw LoadError(LoadErrorKind::Unsupported,
                        "bit-field mask " + hex(mask) + " is not one run of bits");
    bits_ = std::popcount(run);
    if (shift_ + bits_ > bitsPerPixel)
        throw LoadError(LoadErrorKind::Unsupported,
                        "bit-field mask " + hex(mask) + " reaches beyond the " +
                            std::to_string(bitsPerPixel) + "-bit pixel");
    if (bits_ <= 8)
        for (std::uint32_t value = 0; value <= run; ++value)
            narrowTable_[value] = WidenChannel(value, bits_);
}

} // namespace orva
