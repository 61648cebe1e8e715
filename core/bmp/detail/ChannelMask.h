#pragma once

#include <array>
#include <cstdint>

namespace orva {

// Widens an n-bit channel value to 8 bits: value × 255 / (2^n − 1), rounded to
// the nearest integer (2^n − 1 is odd, so there are no ties). This keeps 0 and
// the channel's maximum at 0 and 255 and matches the common reference renders
// of 5- and 6-bit pictures. A channel of 0 bits is 0.
std::uint8_t WidenChannel(std::uint32_t value, int bits);

// One colour channel of a bit-field pixel: where its bits lie and how they
// widen to 8 bits.
class ChannelMask {
public:
    ChannelMask() = default;
    // Throws LoadError (Unsupported) when mask is not one run of bits or
    // reaches beyond a pixel of bitsPerPixel bits.
    ChannelMask(std::uint32_t mask, int bitsPerPixel);

    std::uint8_t operator()(std::uint32_t pixel) const
    {
        const std::uint32_t value = (pixel & mask_) >> shift_;
        return bits_ <= 8 ? narrowTable_[value] : WidenChannel(value, bits_);
    }

    std::uint32_t mask() const { return mask_; }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    int bits_ = 0;
    // For channels of up to 8 bits the widening is looked up, not divided.
    std::array<std::uint8_t, 256> narrowTable_{};
};

} // namespace orva
