#include "RowMixer.h"

#include <algorithm>
#include <cstdint>

namespace orva {
namespace {

using ChannelTable = std::array<std::uint8_t, 256>;

// Offsets are subtracted in 64 bits so that any int offset, not only those
// the controls allow, just pushes the channel to 0 or 255.
ChannelTable offsetTable(const GammaTable& gamma, int offset)
{
    ChannelTable table;
    for (int v = 0; v < 256; ++v)
        table[v] = gamma[std::clamp<std::int64_t>(std::int64_t{v} - offset, 0, 255)];
    return table;
}

} // namespace

RowMixer::RowMixer(const GammaTable& gamma) : gamma_(gamma)
{
    for (int s = 0; s <= 765; ++s)
        rightSum_[s] = gamma_[third(s)];
}

void RowMixer::SetMode(TMixMode mode, ChannelOffsets offsets)
{
    if (built_ && mode == mode_ && offsets == offsets_)
        return;
    mode_ = mode;
    offsets_ = offsets;
    built_ = true;
    switch (mode) {
    case TMixMode::mmColour:
        red_ = offsetTable(gamma_, offsets.red);
        green_ = offsetTable(gamma_, offsets.green);
        blue_ = offsetTable(gamma_, offsets.blue);
        break;
    case TMixMode::mmMono:
        leftSum_ = rightSum_;
        break;
    case TMixMode::mmHalfColour:
        // The left picture's mean brightness, raised by 32 and lowered by the red offset.
        for (int s = 0; s <= 765; ++s)
            leftSum_[s] = gamma_[third(static_cast<int>(
                std::clamp<std::int64_t>(s + 96 - 3 * std::int64_t{offsets.red}, 0, 765)))];
        green_ = offsetTable(gamma_, offsets.green);
        blue_ = offsetTable(gamma_, offsets.blue);
        break;
    }
}

void RowMixer::MixRow(const std::uint8_t* left, const std::uint8_t* right, std::uint8_t* out,
                      int count) const
{
    const std::uint8_t* const end = out + 3 * static_cast<std::ptrdiff_t>(count);
    switch (mode_) {
    case TMixMode::mmColour:
        for (; out != end; out += 3, left += 3, right += 3) {
            out[0] = blue_[right[0]];
            out[1] = green_[right[1]];
            out[2] = red_[left[2]];
        }
        break;
    case TMixMode::mmMono:
        for (; out != end; out += 3, left += 3, right += 3) {
            const std::uint8_t cyan = rightSum_[right[0] + right[1] + right[2]];
            out[0] = cyan;
            out[1] = cyan;
            out[2] = leftSum_[left[0] + left[1] + left[2]];
        }
        break;
    case TMixMode::mmHalfColour:
        for (; out != end; out += 3, left += 3, right += 3) {
            out[0] = blue_[right[0]];
            out[1] = green_[right[1]];
            out[2] = leftSum_[left[0] + left[1] + left[2]];
        }
        break;
    }
}

} // namespace orva
